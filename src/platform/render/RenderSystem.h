#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/render/Billboard.h"
#include "platform/render/Image.h"
#include "platform/render/RenderStats.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Camera;
class RenderDevice;
class RenderTarget;
class Renderer;
class Renderer2D;

// Draws the scene once a frame, in the render phase: the enabled MeshRenderers and particle
// systems on active objects as the main camera sees them (into the window, or into the
// camera's targetTexture), the overlay passes on top of the window's picture, then presents.
// It exists only while there is a device: the app adds it with
//   Engine::Get().AddSystem(std::make_unique<RenderSystem>(device));
// so headless runs have none and look it up with Engine::Get().FindSystem<RenderSystem>().
//
// Overlay passes are how the interface gets on screen. Each frame, after the 3D scene is
// queued and before the frame is drawn, every pass is called in the order they were added with
// the renderer's interface layer and the window's size in pixels:
//   token_ = system.AddOverlayPass([this](Renderer2D& layer, int widthPx, int heightPx) {
//       layer.Draw({.rect = {0, 0, float(widthPx), 40}, .color = {0, 0, 0, 0.5f}});
//   });
//   ...
//   system.RemoveOverlayPass(token_);  // before whatever the pass captured goes away
// Quads use pixels from the bottom-left corner and are drawn over the scene in the order
// queued. Passes run only for the window's frame, never for Camera::Render.
class RenderSystem final : public EngineSystem {
public:
    using OverlayPass = std::function<void(Renderer2D& layer, int widthPx, int heightPx)>;
    using OverlayToken = std::uint64_t;

    // device must outlive the system.
    explicit RenderSystem(RenderDevice& device);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // After every other system, so whatever they queue this frame is in it.
    int order() const override { return 1000; }
    // Draws the window's frame, unless frames are switched off.
    void Render() override;
    // Off in runs that keep only their last picture: nothing is drawn until DrawFrame.
    void SetDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
    // Draws the window's frame now: the scene as the main camera sees it, then the overlays.
    void DrawFrame();
    void SceneUnloaded() override;

    OverlayToken AddOverlayPass(OverlayPass pass);
    // Unknown or already removed tokens are ignored; a pass may remove itself while running.
    void RemoveOverlayPass(OverlayToken token);

    // Draws the scene as camera sees it into its targetTexture, or the window's back buffer.
    void DrawCamera(const Camera& camera);
    // An off-screen picture for Camera::targetTexture. Null with error set when the size is
    // unusable.
    std::shared_ptr<RenderTarget> CreateTarget(int width, int height, std::string& error) const;

    // While on, each window frame is read back just before it is presented (screenshots).
    void SetCaptureFrames(bool capture) { captureFrames_ = capture; }
    // The last frame read back; empty before the first.
    const Image& capturedFrame() const { return capturedFrame_; }

    RenderDevice& device() const { return device_; }
    // Counts for the last picture drawn.
    const RenderStats& stats() const;

private:
    struct Pass {
        OverlayToken token;
        OverlayPass draw;
    };

    void QueueScene();

    RenderDevice& device_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<Pass> passes_;
    OverlayToken nextToken_ = 1;
    std::vector<Billboard> billboards_;
    bool captureFrames_ = false;
    bool drawEveryFrame_ = true;
    Image capturedFrame_;
};
