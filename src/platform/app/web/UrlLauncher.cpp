#include "platform/app/UrlLauncher.h"

#include <emscripten.h>

// A page can always open a tab; node, running the same program headless, cannot.
bool UrlLauncher::CanLaunch() {
    return EM_ASM_INT({ return typeof window !== 'undefined'; }) != 0;
}

// The browser opens the address in a tab of its own; a blocked pop-up is the browser's to tell.
bool UrlLauncher::Launch(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
}
