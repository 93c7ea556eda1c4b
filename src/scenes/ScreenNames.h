#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "scenes/ScreenPlacement.h"

#include <string>
#include <utility>
#include <vector>

// A screen's widgets by the table entry each was placed from, so that tests and other code
// find a widget through the screen rather than by a path through its parents. The builder
// fills it; it sits on the screen's root and follows the screen when it is cloned.
class ScreenNames final : public Behaviour<ScreenNames> {
public:
    // The registry above `object`, or null when it belongs to no named screen.
    static ScreenNames* Above(const SceneObject& object);
    // The registry on the screen's root `screen`; a screen built without one is a programmer's error.
    static ScreenNames& Of(const SceneObject& screen);

    // A second widget from the same entry is a programmer's error: the entry would name two.
    void Add(const Placement& entry, SceneObject& widget);
    SceneObject* Find(const Placement& entry) const;
    template <class T>
    T* Find(const Placement& entry) const {
        SceneObject* widget = Find(entry);
        return widget ? widget->GetComponent<T>() : nullptr;
    }

    void RemapReferences(const CloneMap& map) override;

private:
    std::vector<std::pair<const Placement*, Ref<SceneObject>>> widgets_;
};
