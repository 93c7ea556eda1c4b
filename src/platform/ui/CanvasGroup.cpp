#include "platform/ui/CanvasGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace {

// Visits the enabled groups from the object upwards until one ignores its parents; stops early
// when the visitor returns false.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : t->sceneObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(*group)) return;
            // Only noted here, so other groups on the same object still count before the walk
            // ends.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    // The assigned value is also the visitor's answer: the first group that refuses ends the walk
    // with false.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}
