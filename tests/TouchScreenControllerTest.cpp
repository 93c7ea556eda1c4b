/*
 * Feeds scripted fingers and keys to the touch steering frame by frame, then reads what it keeps
 * and what it hands to the car's driver. A landing sets an anchor between -1 and 1, a drag gives a
 * deflection from that anchor, and the aim eases toward the deflection times the maximum turn. The
 * driver receives deflection and aim one frame later, so several checks compare with the frame
 * before. The first fixture begins mid-race with the driver component off; the later ones build a
 * race and let the input start it. Input must be scripted before the frame meant to see it.
 */
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "support/EngineTest.h"
#include "scenes/RaceLevelScene.h"
#include "support/MiniRace.h"
#include "ui/UIManager.h"
#include "vehicle/CarPathController.h"
#include "vehicle/TouchScreenController.h"

#include <cmath>

namespace {
constexpr float kMaxTurn = 4.0f;
constexpr float kScreenWidth = static_cast<float>(Screen::kDefaultWidth);

// A race already under way: a weightless car whose driver is switched off, so nothing but the
// touch controller changes what the test reads.
class TouchSteering : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* car = SceneObject::Create("car");
        body = car->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        driver = car->AddComponent<CarPathController>();
        driver->SetEnabled(false);
        touch = SceneObject::Create("TouchControl")->AddComponent<TouchScreenController>();
        touch->maxTurnOffset = kMaxTurn;
        // Set by hand, because this fixture gives the control no UI manager through which a first
        // touch could start a race.
        touch->gameStarted = true;
        script = &Input::UseSource<ScriptedInput>();
    }

    Rigidbody* body = nullptr;
    CarPathController* driver = nullptr;
    TouchScreenController* touch = nullptr;
    ScriptedInput* script = nullptr;
};

// The expected deltaTouch is twice the drag divided by the screen width, held to -1 ... 1. From
// the centre to a quarter that is 2 * -0.25 = -0.5; from edge to edge it would be 2 and stops at
// 1.
struct DragCase {
    const char* name;
    float downX;
    float moveX;
    float sensetivty;
    float frameTime;
    float deltaTouch;
};

class Drag : public TouchSteering, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, DeflectsByTheDragFromWhereTheFingerLandedAndEasesTheAimTowardIt) {
    const DragCase& c = GetParam();
    touch->sensetivty = c.sensetivty;
    script->TouchDown(0, {c.downX, 300});
    RunFrames(1, c.frameTime);
    // Pixels map to -1 at the left edge, 0 at the centre and 1 at the right edge.
    EXPECT_FLOAT_EQ(touch->touchPosition, 2.0f * c.downX / kScreenWidth - 1.0f);
    EXPECT_EQ(touch->deltaTouch, 0.0f) << "where the finger lands is straight ahead";
    EXPECT_TRUE(driver->m_Driving);

    // Only x counts: the finger also slides up the screen.
    script->TouchMove(0, {c.moveX, 700});
    RunFrames(1, c.frameTime);
    EXPECT_FLOAT_EQ(touch->deltaTouch, c.deltaTouch);
    EXPECT_EQ(driver->delta, 0.0f) << "the driver hears of the deflection a frame late";
    EXPECT_EQ(driver->targetOffset, 0.0f);

    // The share of the remaining gap closed in one frame. Sensitivity 1 at 0.025 s closes 2.5
    // percent; sensitivity 4 at 0.3 s would give 1.2, and the cap at 1 keeps the aim from
    // overshooting its goal.
    const float k = std::min(c.sensetivty * Time::deltaTime, 1.0f);
    const float goal = c.deltaTouch * kMaxTurn;
    float previous = 0.0f;
    for (int frame = 1; frame <= 12; ++frame) {
        // The gap shrinks by the factor 1 - k a frame, which gives this closed form. With goal 4
        // and k 0.025 the aim is 0.1 after the first frame and 0.1975 after the second.
        const float expected = goal * (1.0f - std::pow(1.0f - k, static_cast<float>(frame)));
        EXPECT_NEAR(touch->targetOffset, expected, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(driver->targetOffset, previous, 1e-4f) << "the driver gets the offset of the frame before";
        previous = touch->targetOffset;
        RunFrames(1, c.frameTime);  // the finger rests where it is
        // The driver gets the size of the deflection without its side, so -0.5 arrives as 0.5; the
        // side survives in the sign of targetOffset.
        EXPECT_FLOAT_EQ(driver->delta, std::abs(c.deltaTouch));
    }
    EXPECT_FLOAT_EQ(touch->deltaTouch, c.deltaTouch) << "a resting finger keeps its drag";
    EXPECT_TRUE(driver->m_Driving);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Drag,
    ::testing::Values(DragCase{"LeftEdgeToCentreIsAFullDeflection", 0, kScreenWidth / 2, 1, 0.025f, 1},
                      DragCase{"AcrossTheWholeScreenStopsAtOne", 0, kScreenWidth, 2, 0.025f, 1},
                      DragCase{"CentreToAQuarterIsHalfLeft", kScreenWidth / 2, kScreenWidth / 4, 2, 0.025f, -0.5f},
                      DragCase{"RightEdgeToLeftEdgeStopsAtMinusOne", kScreenWidth, 0, 1, 0.02f, -1},
                      DragCase{"ALongFrameJumpsStraightToTheAim", kScreenWidth / 4, kScreenWidth, 4, 0.3f, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// The expected kept is 1 - sensetivty * frameTime, but not below 0: 3 * 0.02 leaves 0.94, while 4
// * 0.3 = 1.2 leaves nothing. The case before the race expects the same decay as its twin during
// it.
struct LiftCase {
    const char* name;
    bool raceStarted;
    float sensetivty;
    float frameTime;
    // Of the velocity and of the aim, what is left after each frame without a finger.
    float kept;
};

class Lift : public TouchSteering, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(Lift, WithoutAFingerTheCarStopsDrivingAndItsVelocityAndAimDecay) {
    const LiftCase& c = GetParam();
    touch->gameStarted = c.raceStarted;
    touch->sensetivty = c.sensetivty;
    touch->targetOffset = 3.0f;
    driver->m_Driving = true;
    // Three different speeds, one of them negative, show that the whole vector shrinks by one
    // factor, the vertical part included.
    const Vector3 start{8.0f, -2.0f, 20.0f};
    body->SetVelocity(start);
    for (int frame = 1; frame <= 3; ++frame) {
        const float previousOffset = touch->targetOffset;
        RunFrames(1, c.frameTime);
        const Vector3 velocity = body->velocity();
        // The decay compounds: at 0.975 a frame, a speed of 20 is 19.5 after one frame and about
        // 18.54 after three.
        const float left = std::pow(c.kept, static_cast<float>(frame));
        EXPECT_NEAR(velocity.x, start.x * left, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(velocity.y, start.y * left, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(velocity.z, start.z * left, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(touch->targetOffset, 3.0f * left, 1e-4f) << "frame " << frame;
        EXPECT_FLOAT_EQ(driver->targetOffset, previousOffset);
        EXPECT_FALSE(driver->m_Driving);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Lift,
                         ::testing::Values(LiftCase{"BeforeTheRace", false, 1, 0.025f, 0.975f},
                                           LiftCase{"TwoAndAHalfPercentAFrame", true, 1, 0.025f, 0.975f},
                                           LiftCase{"FasterAtHigherSensitivity", true, 3, 0.02f, 0.94f},
                                           LiftCase{"ALongFrameStopsTheCarAtOnce", true, 4, 0.3f, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// The finger anchors at -1 and drags to the centre, a deflection of 1 and so an aim that climbs
// toward 4. The lift, the frame after it and the new landing are then run one frame at a time,
// since each shows a different mix of old and new values.
TEST_F(TouchSteering, ALiftedFingerDrivesOnForItsLastFrameAndTheNextTouchReAnchors) {
    script->TouchDown(0, {0, 300});
    RunFrames(1, 0.025f);
    script->TouchMove(0, {kScreenWidth / 2, 300});
    RunFrames(10, 0.025f);
    const float aimed = touch->targetOffset;
    ASSERT_GT(aimed, 0.0f);

    // Slid back toward where it landed as it lifts: the slide in the lifting frame does not count.
    script->TouchMove(0, {kScreenWidth / 4, 300});
    script->TouchUp(0);
    RunFrames(1, 0.025f);
    EXPECT_TRUE(driver->m_Driving) << "the frame the finger lifts still drives";
    // Had the slide to the quarter counted, the deflection would have dropped to 0.5.
    EXPECT_EQ(touch->deltaTouch, 1.0f);
    RunFrames(1, 0.025f);
    EXPECT_FALSE(driver->m_Driving);
    EXPECT_EQ(touch->deltaTouch, 1.0f) << "the drag outlives the finger";
    // Read after one frame of decay without a finger, so it is the value the next landing starts
    // easing from.
    const float lifted = touch->targetOffset;

    // Landing at the far right now means straight ahead, and the aim eases back to the route.
    script->TouchDown(0, {kScreenWidth, 300});
    RunFrames(1, 0.025f);
    EXPECT_TRUE(driver->m_Driving);
    EXPECT_EQ(touch->touchPosition, 1.0f);
    EXPECT_EQ(touch->deltaTouch, 0.0f);
    EXPECT_FLOAT_EQ(driver->delta, 1.0f) << "the old drag, published once more";
    // The new goal is 0, so one frame at sensitivity 1 and 0.025 s takes 2.5 percent off the aim.
    // It does not snap to the route.
    EXPECT_NEAR(touch->targetOffset, lifted * 0.975f, 1e-4f);
    RunFrames(1, 0.025f);
    EXPECT_EQ(driver->delta, 0.0f);
}

TEST_F(TouchSteering, OnlyTheFirstFingerSteers) {
    script->TouchDown(0, {kScreenWidth / 2, 300});
    RunFrames(1, 0.025f);
    script->TouchDown(1, {kScreenWidth / 2, 300});
    RunFrames(1, 0.025f);
    // Half a screen to the right would be a full deflection if this finger steered, so the zeros
    // below show that its movement is ignored.
    script->TouchMove(1, {kScreenWidth, 300});
    RunFrames(5, 0.025f);
    EXPECT_EQ(touch->deltaTouch, 0.0f);
    EXPECT_EQ(touch->targetOffset, 0.0f);
    script->TouchUp(1);
    RunFrames(2, 0.025f);
    EXPECT_TRUE(driver->m_Driving) << "lifting the second finger leaves the first one driving";
}

TEST_F(TouchSteering, AScreenWithoutWidthDrivesStraightAndSaysSo) {
    // Screen::width is shared by the whole program, so the old value is kept and put back;
    // otherwise later tests would run on a screen without width.
    const int width = Screen::width;
    Screen::width = 0;
    LogCapture log;
    script->TouchDown(0, {100, 300});
    RunFrames(1, 0.025f);
    // The width returns before the finger moves, so the slide from 100 to 400 is measurable again.
    // The deflection still stays 0 for this touch, because its landing could not be placed on the
    // screen.
    Screen::width = width;
    script->TouchMove(0, {400, 300});
    RunFrames(5, 0.025f);
    EXPECT_TRUE(driver->m_Driving);
    EXPECT_EQ(touch->deltaTouch, 0.0f);
    EXPECT_EQ(touch->targetOffset, 0.0f) << "no NaN reaches the aim";
    EXPECT_TRUE(log.AnyLineContains("0 pixels wide"));
}

// The keyboard and a game pad are the finger: a drive key held drives, and a slide key aims the
// car a full turn to its side, from the centre line whichever key went down first.
struct KeyCase {
    const char* name;
    KeyCode drive;
    KeyCode slide;
    // The expected deflection: -1 for a slide to the left, 1 for one to the right.
    float side;
};

class DrivingKey : public TouchSteering, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DrivingKey, HeldDrivesAndASlideKeyAimsToItsSideUntilLetGo) {
    const KeyCase& c = GetParam();
    touch->sensetivty = 1000.0f;  // the aim reaches its goal in one frame
    script->KeyDown(c.drive);
    RunFrames(1);
    EXPECT_TRUE(driver->m_Driving);
    EXPECT_EQ(touch->deltaTouch, 0.0f);
    script->KeyDown(c.slide);
    RunFrames(1);
    EXPECT_FLOAT_EQ(touch->deltaTouch, c.side);
    EXPECT_FLOAT_EQ(touch->targetOffset, c.side * kMaxTurn);
    script->KeyUp(c.slide);
    RunFrames(1);
    EXPECT_EQ(touch->targetOffset, 0.0f) << "back to the centre line";
    // Letting go of the key stops the driving in that same frame, unlike a lifted finger, whose
    // last frame still drives.
    script->KeyUp(c.drive);
    RunFrames(1);
    EXPECT_FALSE(driver->m_Driving);

    // Slide first, then drive: the keys still land on the centre line.
    script->KeyDown(c.slide);
    RunFrames(1);
    EXPECT_FALSE(driver->m_Driving);
    script->KeyDown(c.drive);
    RunFrames(1);
    EXPECT_TRUE(driver->m_Driving);
    EXPECT_FLOAT_EQ(touch->touchPosition, 0.0f);
    // Keys give their deflection in the very frame they land, whereas a finger's landing frame has
    // a deflection of 0. The anchor stays at the centre line although the slide key was already
    // down.
    EXPECT_FLOAT_EQ(touch->deltaTouch, c.side);
    script->KeyUp(c.slide);
    script->KeyUp(c.drive);
    RunFrames(1);
}

INSTANTIATE_TEST_SUITE_P(KeysAndPad, DrivingKey,
                         ::testing::Values(KeyCase{"SpaceAndLeft", KeyCode::Space, KeyCode::LeftArrow, -1.0f},
                                           KeyCase{"UpAndRight", KeyCode::UpArrow, KeyCode::RightArrow, 1.0f},
                                           KeyCase{"PadAAndStickLeft", KeyCode::PadA, KeyCode::PadStickLeft, -1.0f},
                                           KeyCase{"PadTriggerAndStickRight", KeyCode::PadRightTrigger,
                                                   KeyCode::PadStickRight, 1.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TouchSteering, AFingerOrTheMouseWinsOverTheKeys) {
    script->KeyDown(KeyCode::Space);
    script->KeyDown(KeyCode::LeftArrow);
    script->TouchDown(0, {400, 300});
    RunFrames(1);
    // The keys alone would anchor at 0 and deflect by -1; the anchor under the finger and the zero
    // deflection show that neither key had a say.
    EXPECT_FLOAT_EQ(touch->touchPosition, 2.0f * 400 / kScreenWidth - 1.0f);
    EXPECT_EQ(touch->deltaTouch, 0.0f);
}

// The start of a race in the small race scene, with the touch control wired as a race level
// wires it.
class FirstTouch : public MiniRace {
protected:
    void SetUp() override {
        MiniRace::SetUp();
        WriteSave(0, 500);
        script = &Input::UseSource<ScriptedInput>();
        manager = &LoadRace(1);
        SceneObject& car = manager->currentCar->sceneObject();
        driver = car.AddComponent<CarPathController>();
        driver->m_Target = &SceneObject::Create("RouteTarget")->transform();
        touch = manager->touchControl->AddComponent<TouchScreenController>();
        touch->Construct(manager->_uiManager.get());
        touch->maxTurnOffset = kMaxTurn;
        // Switched on last, once the UI manager and the turn limit are in place, and then given
        // three frames before a test sends its first input.
        manager->touchControl->SetActive(true);
        RunFrames(3);
    }

    UIManager& screen() const { return *manager->_uiManager; }
    // The centre is passed straight to TouchDown, so the interface and the touches must share one
    // coordinate system. The widget has to carry an InterfaceRect, since the result is
    // dereferenced.
    static Vector2 CentreOf(const SceneObject& widget) {
        return widget.GetComponent<InterfaceRect>()->screenRect().center();
    }

    ScriptedInput* script = nullptr;
    GameManager* manager = nullptr;
    CarPathController* driver = nullptr;
    TouchScreenController* touch = nullptr;
};

TEST_F(FirstTouch, OnAButtonOnlyPressesTheButton) {
    ASSERT_TRUE(touch->controller);
    ASSERT_TRUE(screen().playGame->activeSelf()) << "the start screen is up";
    const Vector2 button = CentreOf(screen().settingsButton->sceneObject());
    script->TouchDown(0, button);
    RunFrames(3);
    // A small slide during the press must not turn it into a steering touch or start the race.
    script->TouchMove(0, button + Vector2{2, 0});
    RunFrames(3);
    EXPECT_FALSE(driver->m_Driving);
    script->TouchUp(0);
    RunFrames(2);

    EXPECT_TRUE(screen().settings->activeSelf()) << "the button still works as a button";
    EXPECT_FALSE(touch->gameStarted);
    EXPECT_FALSE(manager->gameStarted);
    EXPECT_FALSE(driver->m_Driving);
    EXPECT_EQ(touch->deltaTouch, 0.0f);
    EXPECT_TRUE(screen().playGame->activeSelf());
}

TEST_F(FirstTouch, SpaceStartsTheRaceAndDrivesAsAHeldFinger) {
    script->KeyDown(KeyCode::Space);
    RunFrames(2);
    EXPECT_TRUE(touch->gameStarted);
    EXPECT_TRUE(manager->gameStarted);
    EXPECT_TRUE(driver->m_Driving);
    EXPECT_FALSE(screen().playGame->activeSelf()) << "the race HUD is up";
    script->KeyUp(KeyCode::Space);
    RunFrames(1);
    EXPECT_FALSE(driver->m_Driving);
}

// Return presses the shown screen's main button, and only where a finger could press it.
TEST_F(FirstTouch, ReturnPressesTheMainButtonOfTheScreenShown) {
    int retries = 0;
    UI::Button& retry = *screen().levelFailed->transform().Find("RetryButton")->sceneObject().GetComponent<UI::Button>();
    // The button's own action is taken off so that a press does nothing but count; otherwise a
    // retry could change the scene under the test.
    retry.onClick.RemoveAllListeners();
    retry.onClick.AddListener([&retries] { ++retries; });
    script->KeyPress(KeyCode::Return);
    RunFrames(2);
    EXPECT_EQ(retries, 0) << "not while its screen is hidden";
    screen().ShowLevelFailed();
    RunFrames(1);
    // Retry comes up where another button just was, so a key meant for that one waits out its guard too.
    while (retry.guarded()) RunFrames(1);
    script->KeyPress(KeyCode::Return);
    RunFrames(2);
    EXPECT_EQ(retries, 1);
    screen().ShowSettings();
    RunFrames(1);
    script->KeyPress(KeyCode::Return);
    RunFrames(2);
    EXPECT_EQ(retries, 1) << "the settings panel covers it";
}

TEST_F(FirstTouch, AwayFromTheButtonsStartsTheRaceOnceAndAHeldFingerDrivesStraight) {
    LogCapture log;
    RunFrames(5);
    EXPECT_FALSE(manager->gameStarted) << "no touch, no race";
    EXPECT_FALSE(driver->m_Driving);

    // Landing right of the centre makes the zero deflection below meaningful: it is measured from
    // the landing point, not from the middle of the screen. One frame is enough both to start the
    // race and to drive.
    script->TouchDown(0, {kScreenWidth * 0.7f, 500});
    RunFrames(1);
    EXPECT_TRUE(touch->gameStarted);
    EXPECT_TRUE(manager->gameStarted);
    EXPECT_TRUE(driver->m_Driving);
    EXPECT_FALSE(screen().playGame->activeSelf()) << "the race HUD replaces the start screen";
    EXPECT_TRUE(screen().speedometer->activeSelf());

    RunFrames(30);
    script->TouchMove(0, {kScreenWidth * 0.7f, 520});
    RunFrames(30);
    // The capture has been open since before the touch, so this count covers the landing and the
    // 60 frames of holding and sliding that follow.
    EXPECT_EQ(log.Count("ShowGameplay"), 1) << "the race starts once";
    EXPECT_TRUE(driver->m_Driving);
    EXPECT_EQ(touch->deltaTouch, 0.0f);
    EXPECT_EQ(driver->targetOffset, 0.0f);
    EXPECT_EQ(driver->delta, 0.0f);
}

struct OverElementCase {
    const char* name;
    const char* layer;
    bool ignored;
};

class MidRaceTouch : public FirstTouch, public ::testing::WithParamInterface<OverElementCase> {};

// Landing on the race screen's buttons mid-race must neither drive nor re-anchor the steering.
TEST_P(MidRaceTouch, OverAnInterfaceElementIsIgnored) {
    const OverElementCase& c = GetParam();
    SceneObject* element = screen().canvas->sceneObject().CreateChild("Element");
    // Both cases build the same 120 by 120 image, so the layer alone decides whether a touch on it
    // steers.
    element->SetLayer(LayerMask::NameToLayer(c.layer));
    InterfaceRect::Of(*element).SetSizeDelta({120, 120});
    element->AddComponent<UI::Image>();

    // Leaves values that a new landing would visibly replace: an anchor of 2 * 0.1 - 1 = -0.8 and,
    // after half a screen of drag, a deflection of 1. Two frames after the lift are needed, as the
    // first one still drives.
    script->TouchDown(0, {kScreenWidth * 0.1f, 300});
    RunFrames(1);
    script->TouchMove(0, {kScreenWidth * 0.6f, 300});
    RunFrames(10);
    script->TouchUp(0);
    RunFrames(2);
    ASSERT_TRUE(touch->gameStarted);
    ASSERT_FALSE(driver->m_Driving);
    ASSERT_EQ(touch->deltaTouch, 1.0f);
    const float anchor = touch->touchPosition;
    const float offset = touch->targetOffset;

    const Vector2 centre = CentreOf(*element);
    script->TouchDown(0, centre);
    RunFrames(3);
    if (c.ignored) {
        EXPECT_FALSE(driver->m_Driving);
        EXPECT_EQ(touch->touchPosition, anchor);
        EXPECT_EQ(touch->deltaTouch, 1.0f);
        // Without a finger the aim would shrink frame by frame, and with a steering one it would
        // ease to a goal. Over the element it does neither, so exact equality holds.
        EXPECT_EQ(touch->targetOffset, offset) << "the aim holds while the finger is on the element";
    } else {
        EXPECT_TRUE(driver->m_Driving);
        EXPECT_FLOAT_EQ(touch->touchPosition, 2.0f * centre.x / kScreenWidth - 1.0f);
        // On the other layer the touch is an ordinary landing, so the old deflection of 1 is
        // dropped and the element's centre becomes straight ahead.
        EXPECT_EQ(touch->deltaTouch, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MidRaceTouch,
                         ::testing::Values(OverElementCase{"OnTheUiLayer", "UI", true},
                                           OverElementCase{"OnAnotherLayerSteers", "Unqueried", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A shipped level: the touch control is wired in the scene and the finger alone starts the race.
class LevelTouch : public MiniRace {};

TEST_F(LevelTouch, TheFirstTouchStartsTheRaceAndTheFingerDrivesAndSteersThePlayersCar) {
    WriteSave(0, 500);
    Engine::Get().RegisterScene(1, "Level1", [](Scene& scene) { RaceLevelScene::Build(scene, 1); });
    Engine::Get().LoadSceneNow(1);
    ScriptedInput& script = Input::UseSource<ScriptedInput>();
    RunFrames(2);
    GameManager& manager = *GameManager::inst;
    auto* touch = manager.touchControl->GetComponent<TouchScreenController>();
    ASSERT_NE(touch, nullptr);
    ASSERT_TRUE(touch->controller);
    // The control must steer the car the manager treats as the player's, not one of the other
    // cars.
    EXPECT_EQ(&touch->controller->sceneObject(), &manager.currentCar->sceneObject());
    EXPECT_TRUE(touch->_uiManager);
    EXPECT_GT(touch->maxTurnOffset, 0.0f);

    const Vector3 start = manager.currentCar->transform().position();
    // Landing at the centre leaves half a screen to the right, which is just enough for a full
    // deflection in the drag below.
    script.TouchDown(0, {kScreenWidth / 2, Screen::height / 2.0f});
    RunFrames(120);
    EXPECT_TRUE(manager.gameStarted);
    EXPECT_TRUE(touch->controller->m_Driving);
    EXPECT_GT(Vector3::Distance(manager.currentCar->transform().position(), start), 5.0f) << "the car drives off";

    script.TouchMove(0, {kScreenWidth, Screen::height / 2.0f});
    // The aim eases in and reaches the driver a frame late, so the check needs several frames and
    // asks for the side, not for an exact offset.
    RunFrames(30);
    EXPECT_GT(touch->controller->targetOffset, 0.0f) << "a drag to the right aims right of the route";
}

}  // namespace
