#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

#include <vector>

class Canvas;
class Renderer2D;
namespace UI {
class Graphic;
class HorizontalLayoutGroup;
}  // namespace UI

// One graphic as a canvas draws it, with what the canvas groups above it make of it.
struct GraphicEntry {
    UI::Graphic* graphic = nullptr;
    float alpha = 1.0f;
    // A raycast target with every group above letting the pointer stop here.
    bool raycastable = false;
};

// The interface's part of the frame. In the render phase it settles layout groups, then queues
// every active canvas into the renderer's interface layer, which the renderer draws over the 3D
// scene when it ends the frame. Without a layer (headless) layout still runs and nothing is drawn.
class CanvasSystem final : public EngineSystem {
public:
    // Before the scene's renderer, so the quads are queued by the time it ends its frame.
    int order() const override { return -100; }
    void Render() override;

    // The renderer's overlay to queue into; null stops drawing. It must outlive its use here.
    void SetOverlay(Renderer2D* overlay) { overlay_ = overlay; }
    void DrawAll(Renderer2D& out);
    void UpdateLayout();

    void Register(Canvas& canvas);
    void Unregister(const Canvas& canvas);
    void Register(UI::HorizontalLayoutGroup& group);
    void Unregister(const UI::HorizontalLayoutGroup& group);

    // Enabled canvases with no canvas above them, back to front.
    std::vector<Canvas*> canvases() const;
    // A canvas's enabled graphics in drawing order: depth first, parents before children,
    // siblings in order.
    static std::vector<GraphicEntry> Collect(const Canvas& canvas);

private:
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<UI::HorizontalLayoutGroup>> layoutGroups_;
    Renderer2D* overlay_ = nullptr;
};
