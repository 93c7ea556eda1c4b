#include "ui/SkipLevel.h"

#include "economy/SaturatedAdd.h"
#include "economy/SaveManager.h"
#include "platform/core/Find.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "race/GameConstants.h"

void SkipLevel::Awake() { savemanager = FindComponent<SaveManger::SaveManager>(); }

void SkipLevel::Skip() {
    if (!savemanager) {
        Debug::LogError("SkipLevel: no SaveManager in the scene; the level is not skipped");
        return;
    }
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    int next = SceneIndex::NextInOrder(save.lvlIndex);
    bool reversed = false;
    if (save.lvlCount >= kLevelCount) {
        next = Random::Range(SceneIndex::kFirstLevel, SceneIndex::kLastLevel + 1);
        reversed = Random::Range(0, 2) == 0;
    }
    // The load waits for the end of the frame, so the save is on disk before the level starts.
    SceneManager::LoadScene(next);
    savemanager->SaveData(next, 0, SaturatedAdd(save.lvlCount, 1), reversed);
}
