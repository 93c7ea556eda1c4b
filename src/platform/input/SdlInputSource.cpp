/*
 * Drains SDL's event queue on each poll and translates it into InputEvents, with pad buttons and
 * axes turned into keys. Helpers map SDL's codes and coordinates to the game's, reading Screen for
 * the height, so a resize affects the events queued after it. The constructor notes which SDL
 * subsystems it started, and the destructor stops just those. Fingers, pads and pushed axes are
 * remembered between polls.
 */
#include "platform/input/SdlInputSource.h"

#include "platform/app/Application.h"
#include "platform/input/Screen.h"
#include "platform/log/Debug.h"

#include "platform/sdl/SdlLibrary.h"

#include <string>

namespace {

using Kind = InputEvent::Kind;

// Letters, digits and function keys are mapped by their distance from the first of the run, so
// KeyCode must keep those runs unbroken and in order: SDLK_c is 2 past SDLK_a and becomes A + 2 =
// C.
KeyCode Translate(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        // Android reports its back key as AC Back; the game reads it as Escape.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_SLASH:
        case SDLK_KP_DIVIDE: return KeyCode::Slash;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        // Poll drops None, so an unmapped key makes no event.
        default: return KeyCode::None;
    }
}

// The pad's buttons as keys: A drives, start presses the screen's main button, back and B go back.
KeyCode PadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::Escape;
        default: return KeyCode::None;
    }
}

// Half way along an axis counts as pushed: a resting stick or trigger never reads as pressed.
constexpr Sint16 kAxisPushed = 16384;

// SDL counts left, middle, right as 1, 2, 3; the game uses 0 for left, 1 for right and 2 for
// middle. Other buttons give -1, which Poll skips.
int MouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Mouse coordinates are in window points; the drawable can have more pixels (high DPI).
Vector2 MousePixels(const SdlLibrary& sdl, Uint32 windowId, int x, int y) {
    // The scale stays 1 when the window is gone or reports no size, which also avoids dividing by
    // zero.
    float sx = 1.0f;
    float sy = 1.0f;
    if (SDL_Window* window = sdl.GetWindowFromID(windowId)) {
        int w = 0, h = 0, pw = 0, ph = 0;
        sdl.GetWindowSize(window, &w, &h);
        sdl.GetWindowSizeInPixels(window, &pw, &ph);
        if (w > 0 && h > 0) {
            sx = static_cast<float>(pw) / static_cast<float>(w);
            sy = static_cast<float>(ph) / static_cast<float>(h);
        }
    }
    // Flips y to count from the bottom: at height 960 and scale 1, the top row 0 becomes 959 and
    // row 959 becomes 0.
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height - 1) - static_cast<float>(y) * sy};
}

// Finger coordinates are 0 ... 1 across the window, top down.
Vector2 FingerPixels(float x, float y) {
    // At height 960, a y of 0.25 from the top becomes 0.75 * 960 = 720 from the bottom.
    return {x * static_cast<float>(Screen::width), (1.0f - y) * static_cast<float>(Screen::height)};
}

void FollowWindowSize(const SdlLibrary& sdl, Uint32 windowId) {
    // When SDL no longer knows the window, Screen keeps its last size.
    if (SDL_Window* window = sdl.GetWindowFromID(windowId)) sdl.GetWindowSizeInPixels(window, &Screen::width, &Screen::height);
}

}  // namespace

SdlInputSource::SdlInputSource() {
    std::string error;
    sdl_ = SdlLibrary::Load(error);
    // sdl_ stays null from here on; Poll and the destructor both test for that.
    if (sdl_ == nullptr) {
        Debug::LogError("input: " + error);
        return;
    }
    // Ownership is taken only if the subsystem was not running and starts here, so the destructor
    // does not stop one that other code started.
    if (sdl_->WasInit(SDL_INIT_EVENTS) == 0) {
        if (sdl_->InitSubSystem(SDL_INIT_EVENTS) != 0)
            Debug::LogError(std::string("input: SDL events unavailable: ") + sdl_->GetError());
        else
            ownsEvents_ = true;
    }
    // Takes the starting size directly, since later updates come only with a size-change event.
    // Without a current GL window, Screen is left as it is.
    if (SDL_Window* window = sdl_->GL_GetCurrentWindow())
        sdl_->GetWindowSizeInPixels(window, &Screen::width, &Screen::height);
    // Pads already plugged in are announced as added once the subsystem starts.
    if (sdl_->WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        // Failure is only a warning: fingers, mouse and keyboard work without pads.
        if (sdl_->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Debug::LogWarning(std::string("input: no game pads: ") + sdl_->GetError());
        else
            ownsControllers_ = true;
    }
}

SdlInputSource::~SdlInputSource() {
    if (sdl_ == nullptr) return;
    // Pads are closed while their subsystem is still running.
    for (SDL_GameController* pad : pads_) sdl_->GameControllerClose(pad);
    if (ownsControllers_) sdl_->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (ownsEvents_) sdl_->QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInputSource::Axis(KeyCode key, bool pushed, std::vector<InputEvent>& out) {
    // A key seen for the first time starts as false, so a resting axis sends nothing. Trigger
    // values 10000, 20000, 25000, 12000 give one KeyDown at 20000 and one KeyUp at 12000.
    bool& was = axisPushed_[key];
    if (pushed == was) return;
    was = pushed;
    out.push_back(InputEvent::Key(pushed ? Kind::KeyDown : Kind::KeyUp, key));
}

void SdlInputSource::Poll(int64_t, std::vector<InputEvent>& out) {
    if (sdl_ == nullptr) return;
    SDL_Event e;
    while (sdl_->PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The loop carries on after this, so events queued behind the quit are still read.
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowWindowSize(*sdl_, e.window.windowID);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const KeyCode key = Translate(e.key.keysym.sym);
                // A held key keeps sending downs marked as repeats; only the first one is passed
                // on.
                if (key == KeyCode::None || e.key.repeat != 0) break;
                out.push_back(InputEvent::Key(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, key));
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index, while for a removal it is an instance id, hence
                // the different lookup there. A pad that fails to open is not stored.
                if (SDL_GameController* pad = sdl_->GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (SDL_GameController* pad = sdl_->GameControllerFromInstanceID(e.cdevice.which)) {
                    // Taken off the list before closing, so the destructor does not close it a
                    // second time.
                    std::erase(pads_, pad);
                    sdl_->GameControllerClose(pad);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const KeyCode key = PadButton(e.cbutton.button);
                if (key == KeyCode::None) break;
                out.push_back(InputEvent::Key(e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::KeyDown : Kind::KeyUp, key));
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                    Axis(KeyCode::PadRightTrigger, e.caxis.value > kAxisPushed, out);
                } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                    // Both directions are checked on every motion. A stick going straight from
                    // -20000 to 20000 releases PadStickLeft first and then presses PadStickRight.
                    Axis(KeyCode::PadStickLeft, e.caxis.value < -kAxisPushed, out);
                    Axis(KeyCode::PadStickRight, e.caxis.value > kAxisPushed, out);
                }
                break;
            // Touches also arrive as fingers; their mouse copies would press twice.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = MouseButton(e.button.button);
                if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
                out.push_back(InputEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, button,
                                                MousePixels(*sdl_, e.button.windowID, e.button.x, e.button.y)));
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // A move carries button 0, the button whose touch it drags in InputState.
                out.push_back(
                    InputEvent::Mouse(Kind::MouseMove, 0, MousePixels(*sdl_, e.motion.windowID, e.motion.x, e.motion.y)));
                break;
            case SDL_FINGERDOWN:
                out.push_back(InputEvent::Finger(Kind::FingerDown, FingerNumber(e.tfinger.fingerId, false),
                                                 FingerPixels(e.tfinger.x, e.tfinger.y)));
                break;
            case SDL_FINGERMOTION:
                out.push_back(InputEvent::Finger(Kind::FingerMove, FingerNumber(e.tfinger.fingerId, false),
                                                 FingerPixels(e.tfinger.x, e.tfinger.y)));
                break;
            case SDL_FINGERUP:
                // Passing true frees the number after it is read, so this event still carries the
                // one the finger had.
                out.push_back(InputEvent::Finger(Kind::FingerUp, FingerNumber(e.tfinger.fingerId, true),
                                                 FingerPixels(e.tfinger.x, e.tfinger.y)));
                break;
            default:
                break;
        }
    }
}

// Gives a new finger the lowest number not in use and keeps it until release. Ids 9001 and 9002
// become 0 and 1; once 9001 lifts, the next new finger gets 0 while 9002 stays 1.
int SdlInputSource::FingerNumber(int64_t sdlFinger, bool release) {
    auto it = fingers_.find(sdlFinger);
    int number = 0;
    if (it != fingers_.end()) {
        number = it->second;
    } else {
        auto used = [&](int n) {
            for (const auto& [id, k] : fingers_)
                if (k == n) return true;
            return false;
        };
        while (used(number)) ++number;
        fingers_[sdlFinger] = number;
    }
    // A lift for an unknown finger also gets a number above, and it is freed again here, so no
    // entry is left behind.
    if (release) fingers_.erase(sdlFinger);
    return number;
}
