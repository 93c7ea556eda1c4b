/*
 * Start uses the saved lvlIndex unchanged as the scene index, so manager must be set by then.
 */
#include "race/LoadLevel.h"

#include "economy/SaveManager.h"
#include "platform/core/CloneMap.h"
#include "platform/core/SceneManager.h"

void LoadLevel::Start() {
    SceneManager::LoadSceneAsync(manager->ReadSaveFromJson().lvlIndex);
}

void LoadLevel::RemapReferences(const CloneMap& map) {
    map.Remap(manager);
}
