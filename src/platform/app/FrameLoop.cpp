/*
 * Calls `frame` again as soon as it returns, without any wait.
 */
#include "platform/app/FrameLoop.h"

void FrameLoop::Run(std::function<bool()> frame) {
    while (frame()) {
    }
}
