#include "ui/SkipLevel.h"

#include "economy/SaveManager.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "race/LevelProgression.h"

void SkipLevel::Awake() { savemanager = FindComponent<SaveManger::SaveManager>(); }

void SkipLevel::Skip() {
    if (!savemanager) {
        Debug::LogError("SkipLevel: no SaveManager in the scene; the level is not skipped");
        return;
    }
    const SaveManger::SaveState save = savemanager->ReadSaveFromJson();
    const LevelProgression::Level next = LevelProgression::Next(save.lvlIndex, save.lvlCount);
    // The load waits for the end of the frame, so the save is on disk before the level starts.
    SceneManager::LoadScene(next.lvlIndex);
    savemanager->SaveData(next.lvlIndex, 0, next.lvlCount, next.reversed);
}
