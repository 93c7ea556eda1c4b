/*
 * Reads the save once at start, fills the label and keeps the level index for the scene load,
 * which a later frame's input triggers. The label shows lvlCount while the load uses lvlIndex.
 */
#include "garage/GarageStandIn.h"

#include "economy/SaveManager.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "race/GameConstants.h"
#include "race/MoneyText.h"

void GarageStandIn::Start() {
    Time::timeScale = kRaceTimeScale;
    auto* saves = FindObjectOfType<SaveManger::SaveManager>();
    const SaveManger::SaveState save = saves->ReadSaveFromJson();
    levelToLoad_ = save.lvlIndex;
    if (label)
        label->text = "GARAGE\nMONEY " + MoneyText(save.m_money) + "\nLEVEL " + std::to_string(save.lvlCount) +
                      "\n\nTAP TO RACE";
}

void GarageStandIn::Update() {
    bool go = Input::GetKeyUp(KeyCode::Return);
    // Only a touch that began in this frame counts, so a finger held since an earlier one does not
    // load the level.
    for (int i = 0; i < Input::touchCount(); ++i) go |= Input::GetTouch(i).phase == TouchPhase::Began;
    if (go) SceneManager::LoadScene(levelToLoad_);
}
