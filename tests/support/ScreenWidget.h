#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "scenes/ScreenNames.h"
#include "scenes/ScreenPlacement.h"

#include <gtest/gtest.h>

// A widget of a built screen by its entry in the screen's table. `screen` is what the screen's
// names sit on: the race screen's UIManager, the garage's canvas. A widget that is not there
// fails the test by its name rather than crashing it.
template <class T = SceneObject>
T* Named(const SceneObject& screen, const Placement& entry) {
    SceneObject* widget = ScreenNames::Of(screen).Find(entry);
    EXPECT_NE(widget, nullptr) << "no widget " << entry.name << " on " << screen.name;
    if constexpr (std::is_same_v<T, SceneObject>) {
        return widget;
    } else {
        T* component = widget ? widget->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << entry.name << " is not the kind of widget asked for";
        return component;
    }
}

template <class T = SceneObject>
T* Named(const Component& screen, const Placement& entry) {
    return Named<T>(screen.sceneObject(), entry);
}
