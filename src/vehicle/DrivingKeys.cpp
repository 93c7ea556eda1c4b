/*
 * Turns held keys into a single made-up touch, remembering the last frame's state to tell a new
 * press from a slide or a hold.
 */
#include "vehicle/DrivingKeys.h"

#include "platform/input/InputState.h"

namespace {

bool AnyHeld(const InputState& input, std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys)
        if (input.keyHeld(key)) return true;
    return false;
}

}  // namespace

std::optional<Touch> DrivingKeys::Read(const InputState& input, float width) {
    const bool held = AnyHeld(input, {KeyCode::Space, KeyCode::UpArrow, KeyCode::PadA, KeyCode::PadRightTrigger});
    // Left and right held together cancel out to 0. The results -1, 0 and +1 become 0, 540 and
    // 1080 pixels on a screen 1080 wide.
    const float slide = (AnyHeld(input, {KeyCode::RightArrow, KeyCode::PadStickRight}) ? 1.0f : 0.0f) -
                        (AnyHeld(input, {KeyCode::LeftArrow, KeyCode::PadStickLeft}) ? 1.0f : 0.0f);
    // Both comparisons need last frame's values, so they come before the fields are overwritten.
    const bool began = held && !held_;
    const bool moved = held && slide != slide_;
    held_ = held;
    slide_ = slide;
    if (!held) return std::nullopt;
    // The centre line sits mid-screen; a full slide is half the screen's width.
    const Vector2 position{(slide + 1.0f) * 0.5f * width, 0.0f};
    return Touch{0, position, {}, began ? TouchStage::Began : moved ? TouchStage::Moved : TouchStage::Stationary};
}
