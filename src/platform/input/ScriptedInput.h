#pragma once

#include "platform/core/Math.h"
#include "platform/input/IInputSource.h"
#include "platform/input/KeyCode.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// A timeline of touches, clicks and keys for tests, headless runs and autoplay. Without a
// frame number an event is applied just before the next frame; with one, before the frame in
// which Time::frameCount reaches it (or at once if that frame has passed).
class ScriptedInput final : public IInputSource {
public:
    using Frame = std::optional<int64_t>;

    void TouchDown(int finger, Vector2 position, Frame frame = {});
    void TouchMove(int finger, Vector2 position, Frame frame = {});
    // Lifts the finger where the script last put it.
    void TouchUp(int finger, Frame frame = {});
    void TouchCancel(int finger, Frame frame = {});

    void MouseDown(int button, Vector2 position, Frame frame = {});
    void MouseMove(Vector2 position, Frame frame = {});
    void MouseUp(int button, Frame frame = {});

    void KeyDown(KeyCode key, Frame frame = {});
    void KeyUp(KeyCode key, Frame frame = {});
    // Down and up together: the key reads as pressed in one frame and released in the next.
    void KeyPress(KeyCode key, Frame frame = {});

    // Nothing left to deliver.
    bool finished() const { return entries_.empty(); }

    void Poll(int64_t frame, std::vector<InputEvent>& out) override;

private:
    struct Entry {
        Frame frame;
        InputEvent event;
    };
    void Queue(Frame frame, InputEvent event) { entries_.push_back({frame, event}); }

    std::vector<Entry> entries_;
    std::map<int, Vector2> fingerPositions_;
    Vector2 mousePosition_;
};
