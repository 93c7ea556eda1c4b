/*
 * Settles the layout groups each frame and draws the root canvases through one overlay pass. The
 * pass is added once and calls DrawAll, which sets the screen size, refreshes each canvas to it
 * and draws the graphics that Collect gathers by walking the tree. Canvases and groups are held by
 * Ref, so entries can turn null and are tested before use.
 */
#include "platform/ui/CanvasSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>

namespace {

// Runs for every element of every frame drawn: components are looked at in place, not gathered
// into lists.
void Walk(const Transform& t, float alpha, std::vector<GraphicEntry>& out) {
    const SceneObject& object = t.sceneObject();
    if (!object.activeInHierarchy()) return;
    const auto& components = object.components();
    for (const auto& c : components) {
        // Groups get a loop of their own ahead of the graphics, so a group dims graphics on its
        // own object whatever the component order. Under an opacity of 0.5, a group of 0.4 gives
        // 0.2, or 0.4 if it ignores its parents.
        const CanvasGroup* group = c->destroyPending() ? nullptr : ComponentCast<CanvasGroup>(c.get());
        if (!group || !group->enabled()) continue;
        alpha = group->ignoreParentGroups ? group->alpha() : alpha * group->alpha();
    }
    for (const auto& c : components) {
        UI::Graphic* graphic = c->destroyPending() ? nullptr : ComponentCast<UI::Graphic>(c.get());
        if (graphic && graphic->enabled()) out.push_back({graphic, alpha});
    }
    // alpha is passed by value, so a group in one child's branch does not affect its siblings.
    for (size_t i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i), alpha, out);
}

template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
    // Registering twice keeps one entry; a second would draw the canvas or rebuild the group
    // twice.
    if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, const T& item) {
    // Also sweeps out entries whose object is gone.
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}

}  // namespace

void CanvasSystem::Render() {
    UpdateLayout();
    // Tested after the layout, which must run every frame, whereas a second pass would draw the
    // interface twice. Without a renderer the flag stays false and the next frame looks again.
    if (passAdded_) return;
    if (RenderSystem* renderer = Engine::Get().FindSystem<RenderSystem>()) {
        // Looked up at each call rather than captured: the pass must not outlive this system.
        renderer->AddOverlayPass([](Renderer2D& layer, int widthPx, int heightPx) {
            if (CanvasSystem* self = Engine::Get().FindSystem<CanvasSystem>()) self->DrawAll(layer, widthPx, heightPx);
        });
        passAdded_ = true;
    }
}

void CanvasSystem::DrawAll(Renderer2D& out, int widthPx, int heightPx) {
    // The picture drawn into is the screen the interface lays itself out for.
    Screen::width = widthPx;
    Screen::height = heightPx;
    for (Canvas* canvas : canvases()) {
        // Must follow the new screen size, from which the scale is computed, and precede the
        // drawing.
        canvas->Refresh();
        for (const GraphicEntry& e : Collect(*canvas)) e.graphic->Draw(out, e.alpha);
    }
}

void CanvasSystem::UpdateLayout() {
    std::erase_if(layoutGroups_, [](const Ref<UI::HorizontalLayoutGroup>& g) { return !g; });
    // A layout pass may enable or add groups; go over a copy.
    const auto groups = layoutGroups_;
    for (const auto& group : groups)
        if (group && group->isActiveAndEnabled()) group->RebuildIfChanged();
}

void CanvasSystem::Register(Canvas& canvas) { Add(canvases_, canvas); }
void CanvasSystem::Unregister(const Canvas& canvas) { Remove(canvases_, canvas); }
void CanvasSystem::Register(UI::HorizontalLayoutGroup& group) { Add(layoutGroups_, group); }
void CanvasSystem::Unregister(const UI::HorizontalLayoutGroup& group) { Remove(layoutGroups_, group); }

std::vector<Canvas*> CanvasSystem::canvases() const {
    std::vector<Canvas*> out;
    // Nested canvases are left out because the walk from their root already reaches their
    // graphics.
    for (const Ref<Canvas>& c : canvases_)
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
    // A stable sort keeps canvases of equal order as registered: A, B, C with orders 0, 1, 0 come
    // out as A, C, B.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<GraphicEntry> CanvasSystem::Collect(const Canvas& canvas) {
    std::vector<GraphicEntry> out;
    Walk(canvas.transform(), 1.0f, out);
    return out;
}
