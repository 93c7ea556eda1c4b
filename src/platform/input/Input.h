#pragma once

#include "platform/core/Engine.h"
#include "platform/input/InputPump.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <memory>
#include <utility>
#include <vector>

// What the player is doing this frame: touches (the mouse's left button counts as one), keys
// and the mouse. mousePosition follows the first touch, as on a phone, but fingers press no
// mouse buttons. Nothing is down until a source is set: the window's SdlInputSource, or a
// ScriptedInput in tests, headless runs and autoplay.
struct Input {
    static int touchCount() { return static_cast<int>(touches().size()); }
    // Index out of range gives an empty Ended touch rather than a crash.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // All of the above in one: this frame's state.
    static const InputState& state();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Replaces the source from the next frame on and returns it, e.g.
    // `ScriptedInput& script = Input::UseSource<ScriptedInput>();`.
    template <class Source, class... Args>
    static Source& UseSource(Args&&... args) {
        auto source = std::make_unique<Source>(std::forward<Args>(args)...);
        Source& ref = *source;
        Engine::Get().GetSystem<InputPump>().SetSource(std::move(source));
        return ref;
    }
};
