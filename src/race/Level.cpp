/*
 * Places the named map at the world origin, unrotated; an empty name or failed load leaves
 * instatiatedFixedMap untouched.
 */
#include "race/Level.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"

void Level::Awake() {
    if (fixedMapName.empty()) return;
    if (SceneObject* map = Templates::Load(fixedMapName))
        instatiatedFixedMap = &Instantiate(*map, Vector3::zero, Quaternion::identity)->transform();
}
