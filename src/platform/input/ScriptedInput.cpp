/*
 * Every call appends one event to a single list in call order, and Poll hands over the entries
 * that are due and keeps the rest. Down and move calls also record where the finger or mouse is,
 * because the release calls take no position and send the recorded one.
 */
#include "platform/input/ScriptedInput.h"

using Kind = InputEvent::Kind;

void ScriptedInput::TouchDown(int finger, Vector2 position, Frame frame) {
    fingerPositions_[finger] = position;
    Queue(frame, InputEvent::Finger(Kind::FingerDown, finger, position));
}

void ScriptedInput::TouchMove(int finger, Vector2 position, Frame frame) {
    fingerPositions_[finger] = position;
    Queue(frame, InputEvent::Finger(Kind::FingerMove, finger, position));
}

void ScriptedInput::TouchUp(int finger, Frame frame) {
    // For a finger the script never placed, operator[] inserts a default Vector2, so the lookup
    // cannot fail.
    Queue(frame, InputEvent::Finger(Kind::FingerUp, finger, fingerPositions_[finger]));
}

void ScriptedInput::TouchCancel(int finger, Frame frame) {
    Queue(frame, InputEvent::Finger(Kind::FingerCancel, finger, fingerPositions_[finger]));
}

void ScriptedInput::MouseDown(int button, Vector2 position, Frame frame) {
    mousePosition_ = position;
    Queue(frame, InputEvent::Mouse(Kind::MouseDown, button, position));
}

void ScriptedInput::MouseMove(Vector2 position, Frame frame) {
    mousePosition_ = position;
    Queue(frame, InputEvent::Mouse(Kind::MouseMove, 0, position));
}

void ScriptedInput::MouseUp(int button, Frame frame) {
    Queue(frame, InputEvent::Mouse(Kind::MouseUp, button, mousePosition_));
}

void ScriptedInput::KeyDown(KeyCode key, Frame frame) { Queue(frame, InputEvent::Key(Kind::KeyDown, key)); }

void ScriptedInput::KeyUp(KeyCode key, Frame frame) { Queue(frame, InputEvent::Key(Kind::KeyUp, key)); }

void ScriptedInput::KeyPress(KeyCode key, Frame frame) {
    // Both entries carry the same frame and Poll keeps their order, so the down has to be queued
    // first.
    KeyDown(key, frame);
    KeyUp(key, frame);
}

void ScriptedInput::Poll(int64_t frame, std::vector<InputEvent>& out) {
    std::vector<Entry> later;
    for (const Entry& e : entries_) {
        // An entry for frame 12 stays at Poll(10) and leaves at Poll(12).
        if (!e.frame || *e.frame <= frame)
            out.push_back(e.event);
        else
            later.push_back(e);
    }
    entries_.swap(later);
}
