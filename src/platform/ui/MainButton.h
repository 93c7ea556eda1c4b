#pragma once

#include "platform/core/Component.h"

namespace UI {

// Marks a button as its screen's main one (continue, race): the Return key, or a game pad's
// start button, presses it while it is shown, can be pressed and is not covered by anything.
class MainButton final : public Behaviour<MainButton> {};

}  // namespace UI
