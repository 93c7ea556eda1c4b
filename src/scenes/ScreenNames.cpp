/*
 * Keys each widget by the address of its table entry, so a copy of an entry is a different key
 * even with equal values. Adding searches first, which keeps one widget per entry.
 */
#include "scenes/ScreenNames.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"

#include <cstdlib>

ScreenNames* ScreenNames::Above(const SceneObject& object) {
    // The walk starts at the object itself, so a screen's root finds its own registry, and the
    // nearest one wins.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* names = t->sceneObject().GetComponent<ScreenNames>()) return names;
    return nullptr;
}

ScreenNames& ScreenNames::Of(const SceneObject& screen) {
    auto* names = screen.GetComponent<ScreenNames>();
    if (!names) {
        Debug::LogError("ScreenNames::Of: '" + screen.name + "' was built without its widget names");
        std::abort();
    }
    return *names;
}

void ScreenNames::Add(const Placement& entry, SceneObject& widget) {
    if (Find(entry)) {
        Debug::LogError(std::string("ScreenNames::Add: a second widget placed as '") + entry.name + "' in '" +
                        sceneObject().name + "'");
        std::abort();
    }
    widgets_.emplace_back(&entry, &widget);
}

SceneObject* ScreenNames::Find(const Placement& entry) const {
    for (const auto& [placed, widget] : widgets_)
        if (placed == &entry) return widget.get();
    return nullptr;
}

void ScreenNames::RemapReferences(const CloneMap& map) {
    // Only the widgets are remapped; a clone shares the table entries, so the same keys still find
    // its widgets.
    for (auto& entry : widgets_) map.Remap(entry.second);
}
