#include "platform/core/Find.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sound/SoundSettings.h"
#include "sound/SoundSwitch.h"
#include "support/LevelScene.h"
#include "ui/ButtonImageSwapper.h"
#include "ui/UIManager.h"
#include "vehicle/VibrationController.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SoundSwitches : public LevelScene {
protected:
    void TearDown() override {
        Device::SetVibrationHookForTests({});
        LevelScene::TearDown();
    }
    // The switches of the race's settings panel, opened.
    void Open(const char* folder) {
        LoadLevel(1, folder);
        FindComponent<UIManager>()->ShowSettings();
        RunFrames(1);
    }
    SoundSwitch& Switch(SoundSwitch::Setting setting) {
        for (SoundSwitch* s : FindComponents<SoundSwitch>())
            if (s->setting == setting) return *s;
        ADD_FAILURE() << "no switch";
        return *FindComponents<SoundSwitch>().front();
    }
};

// The race's settings panel carries the three switches; a press flips one alone, in the
// preference store, and its button shows the state it is in, also when the panel opens again.
TEST_F(SoundSwitches, APressFlipsItsSettingAloneAndTheButtonShowsIt) {
    Open("racer-sound-switches");
    ASSERT_EQ(FindComponents<SoundSwitch>().size(), 3u);
    SoundSwitch& music = Switch(SoundSwitch::Setting::Music);
    SoundSwitch& sound = Switch(SoundSwitch::Setting::Sound);
    const ButtonImageSwapper& look = *music.swapper;
    music.swapper->btn->onClick.Invoke();
    EXPECT_EQ(Preferences::GetInt(SoundSettings::kMusicKey, 1), 0);
    EXPECT_TRUE(SoundSettings::SoundOn());
    EXPECT_EQ(music.caption->text, "MUSIC OFF");
    EXPECT_EQ(look.img->sprite, look.off);
    music.swapper->btn->onClick.Invoke();
    EXPECT_TRUE(SoundSettings::MusicOn());
    EXPECT_EQ(look.img->sprite, look.on);

    Preferences::SetInt(SoundSettings::kSoundKey, 0);
    sound.sceneObject().SetActive(false);
    sound.sceneObject().SetActive(true);
    EXPECT_EQ(sound.caption->text, "SOUND OFF") << "shown as stored when it shows again";
}

// With vibration switched off the phone is never asked to vibrate.
TEST_F(SoundSwitches, VibrationOffKeepsThePhoneStill) {
    Open("racer-sound-vibration");
    int calls = 0;
    Device::SetVibrationHookForTests([&](const VibrationCall&) { ++calls; });
    VibrationController::Vibrate(100);
    EXPECT_EQ(calls, 1);
    Switch(SoundSwitch::Setting::Vibration).swapper->btn->onClick.Invoke();
    VibrationController::Vibrate(100);
    VibrationController::Vibrate({0, 50}, -1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
