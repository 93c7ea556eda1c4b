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
};

// The interface's part of the frame. In the render phase it settles layout groups, then, through
// an overlay pass of the RenderSystem, queues every active canvas over the 3D scene. Headless
// runs have no RenderSystem: layout and events still work and nothing is drawn.
class CanvasSystem final : public EngineSystem {
public:
    // Before the RenderSystem, so layout is settled by the time it draws.
    int order() const override { return -100; }
    void Render() override;

    // Queues every canvas into an interface layer of the given size in pixels.
    void DrawAll(Renderer2D& out, int widthPx, int heightPx);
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
    bool passAdded_ = false;
};
