#pragma once

#include "platform/core/Math.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/RaycastResult.h"

#include <cstdint>
#include <vector>

class Canvas;
class CanvasGroup;
class Transform;
namespace UI {
class Graphic;
}  // namespace UI

// A held finger asks every frame what it is over. Walking every canvas and laying out every
// rectangle through its parents each time would answer the same question the same way, so the
// walk is kept until the hierarchy or a component changes, and each element's hit area until a
// transform or layout it reads moves. Answers, and what the layout does on the way, are those of
// a fresh walk; only flags read straight off groups and graphics are looked at every time.
class RaycastCache {
public:
    // The raycastable graphics of `canvases` under `point`, bottom-most first, appended to `hits`.
    void Raycast(const std::vector<Canvas*>& canvases, Vector2 point, std::vector<RaycastResult>& hits);

private:
    // An active object of a canvas, with the canvas groups on it that were enabled.
    struct Node {
        int parent = -1;
        size_t firstGroup = 0;
        size_t endGroup = 0;
    };
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool operator==(const Placement& other) const;
    };
    // What one graphic is tested against, and everything its working out read.
    struct Area {
        // The graphic's transform and its ancestors up to the scene's root.
        std::vector<const Transform*> transforms;
        // The graphic's rectangle and the ones it is laid out in; empty when it has none yet.
        std::vector<const InterfaceRect*> rects;
        // On the outermost rectangle, which refreshes it to the screen.
        const Canvas* canvas = nullptr;
        bool known = false;
        InterfaceRect::HitArea hit;
        std::vector<Placement> placements;
        std::vector<InterfaceRect::LayoutState> layouts;
    };
    struct Entry {
        UI::Graphic* graphic = nullptr;
        int node = 0;
        Area area;
    };

    bool Stale(const std::vector<Canvas*>& canvases) const;
    void Build(const std::vector<Canvas*>& canvases);
    void AddNode(const Transform& t, int parent);
    void LetThrough();
    bool Contains(Entry& entry, Vector2 point);
    static void TakeIn(Area& area);
    static bool Unmoved(const Area& area);

    uint64_t searchVersion_ = 0;
    uint64_t hierarchyVersion_ = 0;
    bool built_ = false;
    std::vector<Canvas*> canvases_;
    std::vector<Node> nodes_;
    std::vector<const CanvasGroup*> groups_;
    // Every enabled graphic, in drawing order over all canvases.
    std::vector<Entry> entries_;
    // Per node: whether the groups down to it let the pointer stop there.
    std::vector<char> raycasts_;
};
