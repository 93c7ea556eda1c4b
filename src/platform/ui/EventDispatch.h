#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <vector>

struct PointerEventData;

// Delivers pointer events to the handler interfaces of components. An event for an object
// bubbles up to the nearest ancestor that handles it, as in the mainstream toolkits.
struct EventDispatch {
    // Calls every active, enabled handler of type H on the object; false when there is none.
    template <class H>
    static bool Execute(SceneObject* object, PointerEventData& data, void (H::*method)(PointerEventData&)) {
        if (!object) return false;
        // A handler may destroy components: collect first, then call the survivors.
        std::vector<Ref<Component>> handlers;
        for (const auto& c : object->components())
            if (ComponentCast<H>(c.get()) && c->isActiveAndEnabled() && !c->destroyPending()) handlers.emplace_back(c.get());
        for (const Ref<Component>& c : handlers)
            if (c) (ComponentCast<H>(c.get())->*method)(data);
        return !handlers.empty();
    }

    // The object itself or its nearest ancestor with an active, enabled H.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* object) {
        for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            for (const auto& c : t->sceneObject().components())
                if (ComponentCast<H>(c.get()) && c->isActiveAndEnabled() && !c->destroyPending()) return &t->sceneObject();
        return nullptr;
    }
};
