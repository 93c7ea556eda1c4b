/*
 * Answers the input queries from the InputState of the engine's InputPump. The pump is looked up
 * again on each call, so no reference to an old one is kept over an engine reset; with no pump, a
 * shared state that got no events answers instead.
 */
#include "platform/input/Input.h"

namespace {

const InputState& State() {
    static const InputState none;
    const InputPump* pump = Engine::Get().FindSystem<InputPump>();
    return pump ? pump->state() : none;
}

}  // namespace

Touch Input::GetTouch(int index) {
    const auto& all = touches();
    // The size is cast to int so that a negative index is not compared as a huge unsigned number.
    if (index < 0 || index >= static_cast<int>(all.size())) return {-1, {}, {}, TouchStage::Ended};
    return all[static_cast<size_t>(index)];
}

const InputState& Input::state() { return State(); }
const std::vector<Touch>& Input::touches() { return State().touches(); }
Vector2 Input::mousePosition() { return State().mousePosition(); }
bool Input::GetMouseButton(int button) { return State().mouseHeld(button); }
bool Input::GetMouseButtonDown(int button) { return State().mousePressed(button); }
bool Input::GetMouseButtonUp(int button) { return State().mouseReleased(button); }
bool Input::GetKey(KeyCode key) { return State().keyHeld(key); }
bool Input::GetKeyDown(KeyCode key) { return State().keyPressed(key); }
bool Input::GetKeyUp(KeyCode key) { return State().keyReleased(key); }
