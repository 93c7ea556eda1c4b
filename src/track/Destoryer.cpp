/*
 * Requests destruction of the object it sits on from Awake, unconditionally.
 */
#include "track/Destoryer.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

void Destoryer::Awake() { Destroy(&sceneObject()); }
