#pragma once

#include <set>

// Held, pressed-this-frame and released-this-frame for a set of buttons or keys named by number.
class ButtonStates {
public:
    void BeginFrame();
    // False when the button was already held (key repeat); nothing changes then.
    bool Press(int button);
    // False when the button was not held.
    bool Release(int button);

    bool held(int button) const { return held_.contains(button); }
    bool pressedThisFrame(int button) const { return pressed_.contains(button); }
    bool releasedThisFrame(int button) const { return released_.contains(button); }

private:
    std::set<int> held_;
    std::set<int> pressed_;
    std::set<int> released_;
};
