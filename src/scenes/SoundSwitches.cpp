#include "scenes/SoundSwitches.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/UiPictures.h"
#include "sound/SoundSwitch.h"
#include "ui/ButtonImageSwapper.h"

namespace {
void PlaceSwitch(SceneObject& box, const Placement& at, SoundSwitch::Setting setting, const char* label) {
    UI::Button* button = ScreenWidgets::PlaceButton(box, at, ScreenWidgets::kGreen, label);
    SceneObject& object = button->sceneObject();
    auto* swapper = object.AddComponent<ButtonImageSwapper>();
    swapper->btn = button;
    swapper->img = object.GetComponent<UI::Image>();
    swapper->on = UiPictures::ButtonBackground(ScreenWidgets::kGreen, at.size);
    swapper->off = UiPictures::ButtonBackground(ScreenWidgets::kGrey, at.size);
    auto* toggle = object.AddComponent<SoundSwitch>();
    toggle->setting = setting;
    toggle->label = label;
    toggle->swapper = swapper;
    if (Transform* caption = object.transform().Find("Caption")) toggle->caption = caption->sceneObject().GetComponent<UI::Text>();
    button->onClick.AddListener(*toggle, &SoundSwitch::Toggle);
}
}  // namespace

void SoundSwitches::Place(SceneObject& box, const Placement& sound, const Placement& music, const Placement& vibration) {
    PlaceSwitch(box, sound, SoundSwitch::Setting::Sound, "SOUND");
    PlaceSwitch(box, music, SoundSwitch::Setting::Music, "MUSIC");
    PlaceSwitch(box, vibration, SoundSwitch::Setting::Vibration, "VIBRATION");
}
