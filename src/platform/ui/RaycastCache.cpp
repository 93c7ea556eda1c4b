/*
 * Finds the graphics under a screen point from flat lists of nodes, canvas groups and graphics,
 * which are rebuilt only when the scene or the canvases have changed. Each call works out afresh
 * which nodes the groups leave open to the pointer, then tests the graphics on those nodes. A
 * graphic's hit area is kept and used again while its Transforms and rectangles, up through their
 * parents, hold the same values. The lists hold plain pointers, so the staleness check has to come
 * before any entry is used.
 */
#include "platform/ui/RaycastCache.h"

#include "platform/core/ComponentCast.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

// A NaN counts as a change, so an element with one has its area worked out again at each test.
bool RaycastCache::Placement::operator==(const Placement& other) const {
    return Math::Identical(position, other.position) && Math::Identical(rotation, other.rotation) &&
           Math::Identical(scale, other.scale);
}

void RaycastCache::Raycast(const std::vector<Canvas*>& canvases, Vector2 point, std::vector<RaycastResult>& hits) {
    if (Stale(canvases)) Build(canvases);
    LetThrough();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!raycasts_[e.node] || !e.graphic->raycastTarget || !Contains(e, point)) continue;
        // Hits are added in walk order, so the top-most comes last and EventSystem reads them
        // backwards. The depth is the place among all entries, not among the hits: the third entry
        // gets 3 even if it is the only one hit.
        hits.push_back({&e.graphic->sceneObject(), e.graphic, point, static_cast<int>(i) + 1});
    }
}

bool RaycastCache::Stale(const std::vector<Canvas*>& canvases) const {
    // The order of the canvases matters too, since it decides the order of the entries.
    return !built_ || searchVersion_ != SceneObject::searchVersion() ||
           hierarchyVersion_ != Transform::hierarchyVersion() || canvases_ != canvases;
}

void RaycastCache::Build(const std::vector<Canvas*>& canvases) {
    nodes_.clear();
    groups_.clear();
    entries_.clear();
    for (const Canvas* canvas : canvases) AddNode(canvas->transform(), -1);
    canvases_ = canvases;
    searchVersion_ = SceneObject::searchVersion();
    hierarchyVersion_ = Transform::hierarchyVersion();
    built_ = true;
}

// The same walk as drawing makes: depth first, parents before children, inactive branches left out.
void RaycastCache::AddNode(const Transform& t, int parent) {
    const SceneObject& object = t.sceneObject();
    if (!object.activeInHierarchy()) return;
    const int index = static_cast<int>(nodes_.size());
    // The group range starts empty and is closed once this object's own enabled groups are in.
    Node node{parent, groups_.size(), groups_.size()};
    for (const auto& c : object.components()) {
        const CanvasGroup* group = c->destroyPending() ? nullptr : ComponentCast<CanvasGroup>(c.get());
        if (group && group->enabled()) groups_.push_back(group);
    }
    node.endGroup = groups_.size();
    // Added before the children are walked, so a parent's index is always lower than its
    // children's; LetThrough depends on that.
    nodes_.push_back(node);
    for (const auto& c : object.components()) {
        UI::Graphic* graphic = c->destroyPending() ? nullptr : ComponentCast<UI::Graphic>(c.get());
        if (!graphic || !graphic->enabled()) continue;
        Entry& e = entries_.emplace_back();
        e.graphic = graphic;
        e.node = index;
        // Goes past the canvas up to the scene's root, because a move of any ancestor changes the
        // world matrix.
        for (const Transform* p = &t; p; p = p->parent()) e.area.transforms.push_back(p);
        for (const InterfaceRect* r = object.GetComponent<InterfaceRect>(); r; r = r->parentRect()) e.area.rects.push_back(r);
        // The outermost rectangle is the one whose canvas rect() refreshes; this stays null if
        // that object has no Canvas.
        if (!e.area.rects.empty()) e.area.canvas = e.area.rects.back()->sceneObject().GetComponent<Canvas>();
    }
    for (size_t i = 0; i < t.childCount(); ++i) AddNode(t.GetChild(i), index);
}

void RaycastCache::LetThrough() {
    raycasts_.resize(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        bool raycasts = n.parent < 0 || raycasts_[n.parent];
        // A group that ignores its parents drops the result so far. Under a blocked parent, one
        // with ignoreParentGroups and blocksRaycasts both on opens its branch again, while one
        // with only blocksRaycasts on stays closed.
        for (size_t g = n.firstGroup; g < n.endGroup; ++g)
            raycasts = groups_[g]->ignoreParentGroups ? groups_[g]->blocksRaycasts : raycasts && groups_[g]->blocksRaycasts;
        raycasts_[i] = raycasts;
    }
}

bool RaycastCache::Contains(Entry& entry, Vector2 point) {
    Area& a = entry.area;
    // A graphic without a rectangle gets one on its first test; the walk is built again after.
    if (a.rects.empty()) return entry.graphic->interfaceRect().ContainsScreenPoint(point);
    // Asked before hitArea, which refreshes the canvas and so could change the answer.
    const bool refreshDue = a.canvas && a.canvas->RefreshDue();
    if (a.known && !refreshDue && Unmoved(a)) return a.hit.Contains(point);
    // The state is recorded before hitArea, whose syncing may write to Transforms; the Unmoved
    // check below then notices such a write.
    TakeIn(a);
    a.hit = a.rects.front()->hitArea();
    // Kept only if working it out moved nothing: then the same state gives the same area again
    // and bringing it up to date would do nothing.
    a.known = !refreshDue && Unmoved(a);
    return a.hit.Contains(point);
}

void RaycastCache::TakeIn(Area& area) {
    area.placements.clear();
    for (const Transform* t : area.transforms) area.placements.push_back({t->localPosition(), t->localRotation(), t->localScale()});
    area.layouts.clear();
    for (const InterfaceRect* r : area.rects) area.layouts.push_back(r->layoutState());
}

// Compares by index, so it needs a TakeIn of the same area first; Contains ensures that by looking
// at known before it asks.
bool RaycastCache::Unmoved(const Area& area) {
    for (size_t i = 0; i < area.transforms.size(); ++i) {
        const Transform& t = *area.transforms[i];
        if (!(area.placements[i] == Placement{t.localPosition(), t.localRotation(), t.localScale()})) return false;
    }
    for (size_t i = 0; i < area.rects.size(); ++i)
        if (!(area.layouts[i] == area.rects[i]->layoutState())) return false;
    return true;
}
