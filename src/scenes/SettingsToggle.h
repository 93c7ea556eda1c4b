#pragma once

#include "scenes/ScreenPlacement.h"

#include <string>

class ButtonImageSwapper;
class PreferenceToggle;
class SceneObject;
namespace UI {
class Button;
class Text;
}  // namespace UI

// A two-state button of a settings panel for a setting kept in the preference store under
// `key` (PreferenceToggle): green with its caption and ON while on, grey with OFF while off,
// as the panel's sound switches are.
struct SettingsToggle {
    // The settings panels' two-state button itself: green while on, grey while off (its
    // swapper), with its caption for the state's word.
    struct TwoStateButton {
        UI::Button* button;
        ButtonImageSwapper* swapper;
        UI::Text* caption;
    };
    static TwoStateButton PlaceButton(SceneObject& panel, const Placement& at, const std::string& caption);

    static PreferenceToggle* Place(SceneObject& panel, const Placement& at, const std::string& caption,
                                   const std::string& key, int defaultValue = 1);
};
