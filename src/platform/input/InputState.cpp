/*
 * Turns one frame's raw events into touches, button states and a pointer position. Advance first
 * ages the last frame through BeginFrame, then runs held-back events and after them the new ones
 * through Apply, and finally copies slots_ into view_ for callers to read. Apply lets a channel
 * (one finger, mouse button or key) begin or end something once per frame; what follows on that
 * channel goes to deferred_.
 */
#include "platform/input/InputState.h"

#include <algorithm>

using Kind = InputEvent::Kind;

void InputState::Advance(const std::vector<InputEvent>& events) {
    BeginFrame();
    std::vector<InputEvent> queue;
    // The swap leaves deferred_ empty, so events put off in the loop below collect there for the
    // next frame while the older ones run ahead of the new.
    queue.swap(deferred_);
    queue.insert(queue.end(), events.begin(), events.end());
    // Once a channel has begun or ended something this frame, everything after it on that
    // channel waits, keeping its order.
    std::set<int64_t> waiting;
    for (const InputEvent& e : queue) {
        const int64_t channel = Channel(e);
        if (waiting.contains(channel) || !Apply(e)) {
            waiting.insert(channel);
            deferred_.push_back(e);
        }
    }

    view_.clear();
    for (Slot& s : slots_) {
        Touch& t = s.touch;
        // Began, Ended and Canceled stay as Apply set them. Moves that cancel out, such as +4 then
        // -4, read as Stationary.
        if (t.phase == TouchStage::Stationary || t.phase == TouchStage::Moved)
            t.phase = t.deltaPosition == glm::vec2(0.0f) ? TouchStage::Stationary : TouchStage::Moved;
        view_.push_back(t);
    }
    // The oldest touch overrides any position a mouse event set this frame, even if that touch has
    // just ended.
    if (!view_.empty()) mousePosition_ = view_.front().position;
}

void InputState::BeginFrame() {
    // Finished touches stayed for one view; erasing them also frees their finger numbers.
    std::erase_if(slots_, [](const Slot& s) {
        return s.touch.phase == TouchStage::Ended || s.touch.phase == TouchStage::Canceled;
    });
    for (Slot& s : slots_) {
        s.touch.phase = TouchStage::Stationary;
        s.touch.deltaPosition = {};
    }
    keys_.BeginFrame();
    mouse_.BeginFrame();
    settledThisFrame_.clear();
}

bool InputState::Apply(const InputEvent& e) {
    const int64_t channel = Channel(e);
    if (settledThisFrame_.contains(channel)) return false;

    switch (e.kind) {
        case Kind::FingerDown:
            // A second down for a finger already held counts as a move, so it gets no second slot.
            if (Find(false, e.id)) {
                Move(false, e.id, e.position);
                return true;
            }
            Down(false, e.id, e.position);
            break;
        case Kind::FingerMove:
            Move(false, e.id, e.position);
            return true;
        case Kind::FingerUp:
        case Kind::FingerCancel:
            // An up without a matching touch is used up but does not settle the channel, so a down
            // later in the same frame is still taken.
            if (!Find(false, e.id)) return true;
            End(false, e.id, e.position, e.kind == Kind::FingerUp ? TouchStage::Ended : TouchStage::Canceled);
            break;
        case Kind::MouseDown:
            mousePosition_ = e.position;
            if (!mouse_.Press(e.id)) return true;
            if (e.id == 0) Down(true, 0, e.position);
            break;
        case Kind::MouseMove:
            mousePosition_ = e.position;
            Move(true, 0, e.position);
            return true;
        case Kind::MouseUp:
            mousePosition_ = e.position;
            if (!mouse_.Release(e.id)) return true;
            if (e.id == 0) End(true, 0, e.position, TouchStage::Ended);
            break;
        case Kind::KeyDown:
            if (!keys_.Press(static_cast<int>(e.key))) return true;
            break;
        case Kind::KeyUp:
            if (!keys_.Release(static_cast<int>(e.key))) return true;
            break;
    }
    settledThisFrame_.insert(channel);
    return true;
}

void InputState::Down(bool fromMouse, int sourceId, Vector2 position) {
    Slot slot;
    slot.fromMouse = fromMouse;
    slot.sourceId = sourceId;
    slot.touch = {AllocateFinger(sourceId), position, {}, TouchStage::Began};
    slots_.push_back(slot);
}

void InputState::Move(bool fromMouse, int sourceId, Vector2 position) {
    Slot* s = Find(fromMouse, sourceId);
    if (!s) return;
    // Sums over the frame: x going from 10 to 14 to 11 gives +4 - 3 = +1.
    s->touch.deltaPosition += position - s->touch.position;
    s->touch.position = position;
}

void InputState::End(bool fromMouse, int sourceId, Vector2 position, TouchStage phase) {
    Slot* s = Find(fromMouse, sourceId);
    if (!s) return;
    // A canceled touch keeps its last position; the cancel event's own position is ignored.
    if (phase == TouchStage::Ended) {
        s->touch.deltaPosition += position - s->touch.position;
        s->touch.position = position;
    }
    s->touch.phase = phase;
}

InputState::Slot* InputState::Find(bool fromMouse, int sourceId) {
    for (Slot& s : slots_)
        if (s.fromMouse == fromMouse && s.sourceId == sourceId && s.touch.phase != TouchStage::Ended &&
            s.touch.phase != TouchStage::Canceled)
            return &s;
    return nullptr;
}

// With finger 0 down, a left click wants 0, finds it taken and gets 1. Touches that ended this
// frame still hold their numbers.
int InputState::AllocateFinger(int wanted) const {
    auto taken = [&](int id) {
        return std::any_of(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.touch.fingerId == id; });
    };
    if (wanted >= 0 && !taken(wanted)) return wanted;
    int id = 0;
    while (taken(id)) ++id;
    return id;
}

// The kind goes in the high 32 bits and the id in the low ones, so finger 2 and button 2 never
// collide. The unsigned cast keeps a negative id from spilling into the kind.
int64_t InputState::Channel(const InputEvent& e) {
    enum : int64_t { kFinger = 1, kMouse = 2, kKey = 3 };
    switch (e.kind) {
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
        case Kind::FingerCancel:
            return (kFinger << 32) | static_cast<uint32_t>(e.id);
        case Kind::MouseDown:
        case Kind::MouseMove:
        case Kind::MouseUp:
            // Moves share the left button's channel: they move its touch.
            return (kMouse << 32) | static_cast<uint32_t>(e.kind == Kind::MouseMove ? 0 : e.id);
        case Kind::KeyDown:
        case Kind::KeyUp:
            break;
    }
    return (kKey << 32) | static_cast<uint32_t>(e.key);
}
