/*
 * Writes the renderer's captured frame to a PNG file and tells the caller whether that worked. A
 * RenderSystem must exist by then.
 */
#include "app/capture/Screenshot.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

#include <cstdio>

bool Screenshot::Save(const std::string& path, bool offscreen) {
    RenderSystem& renderSystem = *Engine::Get().FindSystem<RenderSystem>();
    // Must precede the read of the captured frame, which is otherwise the one already there.
    if (offscreen) renderSystem.DrawFrame();
    const Image& frame = renderSystem.capturedFrame();
    std::string error;
    // Tested apart from the write, so that "nothing drawn" and "cannot write" give different
    // messages.
    if (frame.empty()) {
        std::fprintf(stderr, "racer: --screenshot %s: no frame was drawn\n", path.c_str());
        return false;
    }
    if (!frame.WritePng(path, error)) {
        std::fprintf(stderr, "racer: --screenshot: %s\n", error.c_str());
        return false;
    }
    std::printf("racer: saved the last frame (%d x %d) to %s\n", frame.width(), frame.height(), path.c_str());
    return true;
}
