/*
 * Pushes raw SDL events into SDL's own queue and checks that they come out of Input as touches,
 * mouse buttons, keys and a quit request. The fixture fixes the screen size, makes SdlInputSource
 * the source that Input reads and empties the queue, and its helpers build one event each. A test
 * pushes events, runs a frame so that they are read, and only then queries Input, since a press or
 * release shows for a single frame. Input, Screen, Application and the SDL queue are shared by the
 * whole process, so tests must not leave state behind.
 */
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/SdlInputSource.h"
#include "support/EngineTest.h"

#include <SDL.h>

namespace {

class InputSdlSource : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The expected positions depend on this size: mouse row 60 becomes 960 - 1 - 60 = 899, and
        // a finger at x 0.25 becomes 0.25 * 540 = 135.
        Screen::width = 540;
        Screen::height = 960;
        Input::UseSource<SdlInputSource>();
        // Events still queued from before the test would be read in its first frame and add
        // touches or keys it never pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The quit test leaves a stop request in Application, which outlives the fixture.
        Application::ResetForTests();
    }

    // SDL copies the event, so the caller's local may go out of scope. A result of 0 means an
    // event filter dropped it, a negative one an error. A failed assertion returns from Push only;
    // the calling test runs on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    static void Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        Push(e);
    }
};

TEST_F(InputSdlSource, MousePressDragHoldAndReleaseAreATouch) {
    Button(SDL_MOUSEBUTTONDOWN, 100, 60);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchStage::Began);
    // Window rows run top down; the game's pixels run up from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 899));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Motion(140, 60);
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchStage::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(40, 0));

    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchStage::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(0));

    Button(SDL_MOUSEBUTTONUP, 140, 60);
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchStage::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSdlSource, FingersScaleToTheScreenAndTheirMouseCopiesAreIgnored) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 987654321;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    Push(e);
    // SDL can send a mouse press for the same finger, marked SDL_TOUCH_MOUSEID. It lands on the
    // same spot, 0.25 * 960 = 240 rows down, so counting it would give a second touch and a held
    // mouse button.
    Button(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_TOUCH_MOUSEID);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(135, 720));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputSdlSource, KeysMapToKeyCodesAndQuitAsksTheAppToStop) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    for (const Case c : {Case{SDLK_d, KeyCode::D}, Case{SDLK_p, KeyCode::P}, Case{SDLK_SLASH, KeyCode::Slash},
                         Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_AC_BACK, KeyCode::Escape},
                         Case{SDLK_RETURN, KeyCode::Return}, Case{SDLK_SPACE, KeyCode::Space},
                         Case{SDLK_F11, KeyCode::F11}}) {
        Key(SDL_KEYDOWN, c.sdl);
        RunFrames(1);
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
        Key(SDL_KEYDOWN, c.sdl, 1);  // auto-repeat
        // The repeat and the release reach the same frame. Were the repeat taken as a new press,
        // GetKeyDown would be true here.
        Key(SDL_KEYUP, c.sdl);
        RunFrames(1);
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetKeyName(c.sdl);
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    RunFrames(1);
    EXPECT_TRUE(Application::quitRequested());
}

// A pad's A button and right trigger drive, its left stick slides, start is Return and B or
// back is Escape; a stick or trigger counts once it is past half way.
TEST_F(InputSdlSource, AGamePadReadsAsKeys) {
    struct ButtonCase {
        SDL_GameControllerButton button;
        KeyCode key;
    };
    for (const ButtonCase c : {ButtonCase{SDL_CONTROLLER_BUTTON_A, KeyCode::PadA},
                               ButtonCase{SDL_CONTROLLER_BUTTON_START, KeyCode::Return},
                               ButtonCase{SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
                               ButtonCase{SDL_CONTROLLER_BUTTON_BACK, KeyCode::Escape}}) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(c.button);
        Push(e);
        RunFrames(1);
        EXPECT_TRUE(Input::GetKey(c.key)) << c.button;
        e.type = SDL_CONTROLLERBUTTONUP;
        Push(e);
        RunFrames(1);
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << c.button;
    }

    struct AxisCase {
        SDL_GameControllerAxis axis;
        Sint16 value;
        bool trigger, left, right;
    };
    // The cases share one pad state, so each also undoes the one before: 9000 releases the trigger
    // that 30000 pressed, and 30000 on the stick has to drop left as it sets right. The axis range
    // ends at 32767, so half way is about 16384.
    for (const AxisCase c : {AxisCase{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000, true, false, false},
                             AxisCase{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 9000, false, false, false},
                             AxisCase{SDL_CONTROLLER_AXIS_LEFTX, -30000, false, true, false},
                             AxisCase{SDL_CONTROLLER_AXIS_LEFTX, 30000, false, false, true},
                             AxisCase{SDL_CONTROLLER_AXIS_LEFTX, -5000, false, false, false}}) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(c.axis);
        e.caxis.value = c.value;
        Push(e);
        RunFrames(1);
        EXPECT_EQ(Input::GetKey(KeyCode::PadRightTrigger), c.trigger) << c.axis << " at " << c.value;
        EXPECT_EQ(Input::GetKey(KeyCode::PadStickLeft), c.left) << c.axis << " at " << c.value;
        EXPECT_EQ(Input::GetKey(KeyCode::PadStickRight), c.right) << c.axis << " at " << c.value;
    }
}

}  // namespace
