#include "platform/app/FrameLoop.h"

#include <emscripten.h>

#include <utility>

namespace {

void OneFrame(void* frame) {
    if (!(*static_cast<std::function<bool()>*>(frame))()) emscripten_cancel_main_loop();
}

}  // namespace

void FrameLoop::Run(std::function<bool()> frame) {
    // Kept for the page's life: the loop may call it until the tab closes.
    auto* kept = new std::function<bool()>(std::move(frame));
    // 0: at the display's refresh rate; true: this call does not return, and the caller's stack
    // is left as it is.
    emscripten_set_main_loop_arg(OneFrame, kept, 0, true);
}
