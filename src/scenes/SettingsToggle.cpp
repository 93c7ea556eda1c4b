/*
 * Builds settings buttons in two layers. PlaceButton makes a green button and gives it a swapper
 * with both backgrounds; Place adds a PreferenceToggle on the same object and connects the click
 * to it.
 */
#include "scenes/SettingsToggle.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/UiPictures.h"
#include "ui/ButtonImageSwapper.h"
#include "ui/PreferenceToggle.h"

SettingsToggle::TwoStateButton SettingsToggle::PlaceButton(SceneObject& panel, const Placement& at,
                                                           const std::string& caption) {
    UI::Button* button = ScreenWidgets::PlaceButton(panel, at, ScreenWidgets::kGreen, caption);
    SceneObject& object = button->sceneObject();
    auto* swapper = object.AddComponent<ButtonImageSwapper>();
    swapper->btn = button;
    swapper->img = object.GetComponent<UI::Image>();
    // Both backgrounds use the placement's size, so a swap changes the colour but not the plate's
    // shape.
    swapper->on = UiPictures::ButtonBackground(ScreenWidgets::kGreen, at.size);
    swapper->off = UiPictures::ButtonBackground(ScreenWidgets::kGrey, at.size);
    // The text is found by the child's name; without such a child the returned caption is null,
    // and Place passes that null on to the toggle.
    Transform* text = object.transform().Find("Caption");
    return {button, swapper, text ? text->sceneObject().GetComponent<UI::Text>() : nullptr};
}

PreferenceToggle* SettingsToggle::Place(SceneObject& panel, const Placement& at, const std::string& caption,
                                        const std::string& key, int defaultValue) {
    const TwoStateButton placed = PlaceButton(panel, at, caption);
    auto* toggle = placed.button->sceneObject().AddComponent<PreferenceToggle>();
    toggle->key = key;
    toggle->defaultValue = defaultValue;
    toggle->label = caption;
    toggle->swapper = placed.swapper;
    toggle->caption = placed.caption;
    // Connected last, once every field Place sets is filled in.
    placed.button->onClick.AddListener(*toggle, &PreferenceToggle::Flip);
    return toggle;
}
