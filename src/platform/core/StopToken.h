#pragma once

// A thread that is asked to stop, and the waits that a stop ends early. The browser build's
// standard library has no std::jthread or std::stop_token; it gets the small stand-ins in
// web/OwnStopToken.h, which check for a stop every few milliseconds while they wait.
#include <chrono>
#include <condition_variable>
#include <utility>

#if __has_include(<stop_token>)
#include <stop_token>
#include <thread>

using StopToken = std::stop_token;
using StoppableThread = std::jthread;

// Waits until `ready()` or a stop; ready()'s last answer.
template <class Lock, class Ready>
bool WaitUnlessStopped(std::condition_variable_any& changed, Lock& lock, StopToken stop, Ready ready) {
    return changed.wait(lock, std::move(stop), std::move(ready));
}

// As above, for at most `timeout`.
template <class Lock, class Rep, class Period, class Ready>
bool WaitUnlessStopped(std::condition_variable_any& changed, Lock& lock, StopToken stop,
                       std::chrono::duration<Rep, Period> timeout, Ready ready) {
    return changed.wait_for(lock, std::move(stop), timeout, std::move(ready));
}
#else
#include "platform/core/web/OwnStopToken.h"
#endif
