#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// SDL's desktop services (D-Bus) and Mesa keep a few blocks from video start-up, window
// creation and shader compiles (llvmpipe compiles with LLVM on the first draws) until the
// process ends. They are not ours to free: the leak checker ignores what this thread allocates
// while the scope is open. Other checks stay on.
class DriverLeakScope {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler disabler_;
#endif
};
