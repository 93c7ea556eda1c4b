#pragma once

#include "platform/render/Image.h"

#include <memory>
#include <string>

enum class RenderMode {
    Windowed,   // a resizable window on the desktop
    Offscreen,  // real pixels without a display (SDL's offscreen driver), for screenshots and tests
};

struct RenderDeviceOptions {
    RenderMode mode = RenderMode::Windowed;
    int width = 540;  // portrait, like the phone the game was made for
    int height = 960;
    bool vsync = true;  // windowed only
};

// The window and its OpenGL 3.3 core context. One device at a time; headless runs make none.
class RenderDevice {
public:
    // Returns nothing and sets error when SDL or the GL context cannot be set up.
    static std::unique_ptr<RenderDevice> Create(const RenderDeviceOptions& options, std::string& error);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    RenderMode mode() const { return mode_; }
    // Drawable size in pixels; follows window resizes and fullscreen.
    int width() const;
    int height() const;
    void Present();
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // The default framebuffer as drawn so far this frame (call before Present).
    Image ReadPixels() const;
    // Blocks until the GPU has finished every command sent.
    void WaitIdle() const;

private:
    struct Native;
    friend struct GlAccess;

    explicit RenderDevice(RenderMode mode);

    RenderMode mode_;
    bool fullscreen_ = false;
    std::unique_ptr<Native> native_;
};
