/*
 * Brings up SDL video, a window and an OpenGL context, and takes them down again. Create runs the
 * steps in the order SDL needs and puts the half-built device in a unique_ptr early, so that a
 * later failure returns null and the destructor undoes just what was reached. The other members
 * are thin calls to SDL or GL on the window and context kept in native_.
 */
#include "platform/render/RenderDevice.h"

#include "platform/render/gl/DriverLeakScope.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlPixels.h"
#include "platform/render/gl/RenderDeviceNative.h"
#include "platform/sdl/SdlLibrary.h"

#include "platform/render/gl/GlApi.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's libraries keep thread-locals that the leak checker's tracking of dynamic TLS
// misreads (it records a bogus block and crashes scanning it at exit, depending on the binary's
// layout). This file is in every binary that opens a device, so the option is set here.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace {

constexpr const char* kTitle = "Racer";

}  // namespace

RenderDevice::RenderDevice(RenderMode mode) : mode_(mode), native_(std::make_unique<Native>()) {}

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderDeviceOptions& options, std::string& error) {
    [[maybe_unused]] const DriverLeakScope scope;
    const SdlLibrary* sdl = SdlLibrary::Load(error);
    if (sdl == nullptr) return nullptr;
    const bool offscreen = options.mode == RenderMode::Offscreen;
    if (offscreen) {
        // The driver is chosen when the video subsystem starts, so the hint has to be in place
        // first. The windowed branch clears it in case an earlier offscreen device in this process
        // set it.
        sdl->SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        sdl->ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // On failure no device exists yet, so no destructor calls QuitSubSystem for a start that did
    // not happen.
    if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video") + (offscreen ? " (offscreen driver)" : "") + ": " +
                sdl->GetError();
        return nullptr;
    }
    std::unique_ptr<RenderDevice> device(new RenderDevice(options.mode));
    // Set before any further return, because the destructor calls through it unconditionally.
    device->native_->sdl = sdl;
    // Without a display SDL quietly falls back to a driver that shows nothing; a player asking
    // for a window must hear about it instead.
    const std::string driver = sdl->GetCurrentVideoDriver();
    if (!offscreen && (driver == "offscreen" || driver == "dummy")) {
        error = "no display to open a window on (SDL chose its '" + driver + "' video driver)";
        return nullptr;
    }
    // SDL uses these attributes while creating the window and the context, so they must be set
    // before both.
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlEs ? 0 : 3);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    sdl->GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl->GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Screenshots keep transparency, so the default framebuffer needs alpha too.
    sdl->GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    device->native_->window = sdl->CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                                options.height, flags);
    if (device->native_->window == nullptr) {
        error = std::string("cannot create the window: ") + sdl->GetError();
        return nullptr;
    }
    device->native_->context = sdl->GL_CreateContext(device->native_->window);
    if (device->native_->context == nullptr) {
        error = std::string(kGlEs ? "cannot create an OpenGL ES 3.0 context: " : "cannot create an OpenGL 3.3 core context: ") + sdl->GetError();
        return nullptr;
    }
    // Acts on the current context, which GL_CreateContext has just set. The result is not checked,
    // so a driver that refuses vsync still gives a device.
    sdl->GL_SetSwapInterval(options.vsync && !offscreen ? 1 : 0);
    GlContext::Started();
    return device;
}

// Goes in reverse order of creation: the context belongs to the window, and both need the video
// subsystem. The null checks cover a Create that stopped halfway.
RenderDevice::~RenderDevice() {
    if (native_->context != nullptr) {
        GlContext::Ended();
        native_->sdl->GL_DeleteContext(native_->context);
    }
    if (native_->window != nullptr) native_->sdl->DestroyWindow(native_->window);
    native_->sdl->QuitSubSystem(SDL_INIT_VIDEO);
}

int RenderDevice::width() const {
    int w = 0;
    // Asked afresh on each call and in pixels, not window units: on a high-density display a
    // window 540 wide may have 1080 pixels.
    native_->sdl->GL_GetDrawableSize(native_->window, &w, nullptr);
    return w;
}

int RenderDevice::height() const {
    int h = 0;
    native_->sdl->GL_GetDrawableSize(native_->window, nullptr, &h);
    return h;
}

void RenderDevice::Present() { native_->sdl->GL_SwapWindow(native_->window); }

void RenderDevice::ToggleFullscreen() {
    if (mode_ != RenderMode::Windowed) return;
    fullscreen_ = !fullscreen_;
    native_->sdl->SetWindowFullscreen(native_->window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Framebuffer 0 is the window's own; once swapped, its back buffer has undefined contents.
Image RenderDevice::ReadPixels() const { return ReadFramebufferPixels(0, width(), height()); }

void RenderDevice::WaitIdle() const { glFinish(); }
