#pragma once

// The compiler's coroutine machinery, which routines are built on. The browser build's standard
// library has it only in its experimental header, under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coroutines = std;
#else
#include <experimental/coroutine>
namespace coroutines = std::experimental;
#endif
