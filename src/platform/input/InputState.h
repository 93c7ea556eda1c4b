#pragma once

#include "platform/core/Math.h"
#include "platform/input/ButtonStates.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <cstdint>
#include <set>
#include <vector>

// Turns each frame's raw events into what game code reads: touches with their phases, keys and
// mouse buttons with their held/pressed/released states. Whatever follows a press or a release
// of the same finger, button or key within one frame waits for the next frame, so a quick tap
// still shows Began and then Ended. The left mouse button is also a finger: 0, or the lowest
// free one.
class InputState {
public:
    void Advance(const std::vector<InputEvent>& events);

    const std::vector<Touch>& touches() const { return view_; }
    // The first touch's position while there is one, else where the mouse or last touch was.
    Vector2 mousePosition() const { return mousePosition_; }
    bool mouseHeld(int button) const { return mouse_.held(button); }
    bool mousePressed(int button) const { return mouse_.pressedThisFrame(button); }
    bool mouseReleased(int button) const { return mouse_.releasedThisFrame(button); }
    bool keyHeld(KeyCode key) const { return keys_.held(static_cast<int>(key)); }
    bool keyPressed(KeyCode key) const { return keys_.pressedThisFrame(static_cast<int>(key)); }
    bool keyReleased(KeyCode key) const { return keys_.releasedThisFrame(static_cast<int>(key)); }

private:
    struct Slot {
        Touch touch;
        bool fromMouse = false;
        int sourceId = 0;
    };

    void BeginFrame();
    // False when the event has to wait for the next frame.
    bool Apply(const InputEvent& event);
    void Down(bool fromMouse, int sourceId, Vector2 position);
    void Move(bool fromMouse, int sourceId, Vector2 position);
    void End(bool fromMouse, int sourceId, Vector2 position, TouchStage phase);
    Slot* Find(bool fromMouse, int sourceId);
    int AllocateFinger(int wanted) const;
    static int64_t Channel(const InputEvent& event);

    std::vector<Slot> slots_;
    std::vector<Touch> view_;
    std::vector<InputEvent> deferred_;
    std::set<int64_t> settledThisFrame_;
    ButtonStates keys_;
    ButtonStates mouse_;
    Vector2 mousePosition_;
};
