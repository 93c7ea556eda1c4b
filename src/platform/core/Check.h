#pragma once

#include <atomic>

// Programmer errors: one part of the code broke a promise another relies on (a builder left a
// field unset, a caller passed an object it should not have). A game state, such as a car gone
// or a file a player damaged, is handled where it happens and never checked here.
//
// Both forms name the file, the line and what was expected:
//   CHECK_OR_RETURN(cond[, value])   logs an error once per site and leaves the function:
//                                    the feature goes without, the race goes on;
//   CHECK_OR_END(cond)               the same for a routine (co_return);
//   CHECK_OR_STOP(cond)              logs and stops the program: going on would do harm.
namespace check_detail {
void Failed(const char* file, int line, const char* expected, std::atomic_flag& logged);
[[noreturn]] void Stop(const char* file, int line, const char* expected);
}  // namespace check_detail

#define CHECK_DETAIL_FAILED(cond)                                             \
    static std::atomic_flag checkLogged_;                                     \
    ::check_detail::Failed(__FILE__, __LINE__, #cond, checkLogged_)

#define CHECK_OR_RETURN(cond, ...)          \
    do {                                    \
        if (!(cond)) [[unlikely]] {         \
            CHECK_DETAIL_FAILED(cond);      \
            return __VA_ARGS__;             \
        }                                   \
    } while (false)

#define CHECK_OR_END(cond)                  \
    do {                                    \
        if (!(cond)) [[unlikely]] {         \
            CHECK_DETAIL_FAILED(cond);      \
            co_return;                      \
        }                                   \
    } while (false)

#define CHECK_OR_STOP(cond)                                                      \
    do {                                                                         \
        if (!(cond)) [[unlikely]] ::check_detail::Stop(__FILE__, __LINE__, #cond); \
    } while (false)
