#include "vehicle/DrivingKeys.h"

#include "platform/input/Input.h"

namespace {

bool AnyHeld(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys)
        if (Input::GetKey(key)) return true;
    return false;
}

}  // namespace

std::optional<Touch> DrivingKeys::Read(float width) {
    const bool held = AnyHeld({KeyCode::Space, KeyCode::UpArrow, KeyCode::PadA, KeyCode::PadRightTrigger});
    const float slide = (AnyHeld({KeyCode::RightArrow, KeyCode::PadStickRight}) ? 1.0f : 0.0f) -
                        (AnyHeld({KeyCode::LeftArrow, KeyCode::PadStickLeft}) ? 1.0f : 0.0f);
    const bool began = held && !held_;
    const bool moved = held && slide != slide_;
    held_ = held;
    slide_ = slide;
    if (!held) return std::nullopt;
    // The centre line sits mid-screen; a full slide is half the screen's width.
    const Vector2 position{(slide + 1.0f) * 0.5f * width, 0.0f};
    return Touch{0, position, {}, began ? TouchStage::Began : moved ? TouchStage::Moved : TouchStage::Stationary};
}
