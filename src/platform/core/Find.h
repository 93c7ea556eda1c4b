#pragma once

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <vector>

// Components of a type on active objects of every loaded scene, in creation order.
template <class T>
T* FindComponent() {
    for (Scene* s : Engine::Get().loadedScenes())
        for (const auto& o : s->objects())
            if (o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> FindComponents() {
    std::vector<T*> out;
    for (Scene* s : Engine::Get().loadedScenes())
        for (const auto& o : s->objects())
            if (o->activeInHierarchy())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}
