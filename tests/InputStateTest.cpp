/*
 * Feeds lists of input events straight into InputState, one list per frame, and checks the
 * touches, keys and mouse buttons it reports after each Advance. No window or SDL is involved, so
 * a test controls exactly which events share a frame. The central rule under test is that a key or
 * touch changes phase at most once per frame: a release that arrives together with its press is
 * held back for the next Advance. State therefore carries over between calls, and the order of the
 * frames matters.
 */
#include "platform/input/InputState.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = InputEvent::Kind;

InputEvent MouseDown(float x, float y) { return InputEvent::Mouse(Kind::MouseDown, 0, {x, y}); }
InputEvent MouseMove(float x, float y) { return InputEvent::Mouse(Kind::MouseMove, 0, {x, y}); }
InputEvent MouseUp(float x, float y) { return InputEvent::Mouse(Kind::MouseUp, 0, {x, y}); }
InputEvent FingerDown(int id, float x, float y) { return InputEvent::Finger(Kind::FingerDown, id, {x, y}); }
InputEvent FingerMove(int id, float x, float y) { return InputEvent::Finger(Kind::FingerMove, id, {x, y}); }
InputEvent FingerUp(int id, float x, float y) { return InputEvent::Finger(Kind::FingerUp, id, {x, y}); }
// A cancel carries no position of its own, so an empty one is passed.
InputEvent FingerCancel(int id) { return InputEvent::Finger(Kind::FingerCancel, id, {}); }

struct PhaseCase {
    const char* name;
    // One inner list per Advance, and one entry in phases for each; an empty list is a frame
    // without input.
    std::vector<std::vector<InputEvent>> frames;
    std::vector<std::optional<TouchStage>> phases;
};

// GoogleTest finds this by overload and prints the case's name instead of the bytes of the struct.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class TouchPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TouchPhases, FollowTheFrames) {
    InputState state;
    std::vector<std::optional<TouchStage>> seen;
    for (const auto& events : GetParam().frames) {
        state.Advance(events);
        // Only the first touch is recorded, so the cases keep to one touch at a time; nullopt
        // stands for a frame with none.
        seen.push_back(state.touches().empty() ? std::nullopt : std::optional(state.touches()[0].phase));
    }
    EXPECT_EQ(seen, GetParam().phases);
}

constexpr auto B = TouchStage::Began;
constexpr auto M = TouchStage::Moved;
constexpr auto S = TouchStage::Stationary;
constexpr auto E = TouchStage::Ended;
constexpr auto C = TouchStage::Canceled;
constexpr std::nullopt_t None = std::nullopt;

// In MovesAfterThePressWaitForTheNextFrame the press, move and release all arrive in frame one.
// That frame reports Began alone, the move and release are taken in frame two, where Ended wins
// over Moved, and frame three is empty: B, E, None. A new press in the release frame waits
// likewise, giving B, E, B.
INSTANTIATE_TEST_SUITE_P(
    Input, TouchPhases,
    ::testing::Values(
        PhaseCase{"MousePressDragHoldRelease",
                  {{MouseDown(10, 10)}, {MouseMove(30, 10)}, {}, {MouseUp(30, 10)}, {}},
                  {B, M, S, E, None}},
        PhaseCase{"FingerPressDragHoldRelease",
                  {{FingerDown(0, 10, 10)}, {FingerMove(0, 30, 10)}, {}, {FingerUp(0, 30, 10)}, {}},
                  {B, M, S, E, None}},
        PhaseCase{"TapWithinOneFrameStillBeginsAndEnds", {{FingerDown(0, 5, 5), FingerUp(0, 5, 5)}, {}, {}}, {B, E, None}},
        PhaseCase{"MovesAfterThePressWaitForTheNextFrame",
                  {{MouseDown(0, 0), MouseMove(4, 0), MouseUp(4, 0)}, {}, {}},
                  {B, E, None}},
        PhaseCase{"MovingBackToTheSameSpotIsStationary",
                  {{FingerDown(0, 5, 5)}, {FingerMove(0, 9, 5), FingerMove(0, 5, 5)}, {FingerUp(0, 5, 5)}},
                  {B, S, E}},
        PhaseCase{"CancelEndsTheTouch", {{FingerDown(0, 5, 5)}, {FingerCancel(0)}, {}}, {B, C, None}},
        PhaseCase{"ReleaseWithoutPressIsIgnored", {{MouseUp(1, 1), FingerUp(0, 1, 1)}, {}}, {None, None}},
        PhaseCase{"PressAgainInTheReleaseFrameWaits",
                  {{FingerDown(0, 1, 1)}, {FingerUp(0, 1, 1), FingerDown(0, 2, 2)}, {}},
                  {B, E, B}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(InputState, DeltaAndPositionAreInPixelsSinceLastFrame) {
    InputState state;
    state.Advance({MouseDown(10, 20)});
    EXPECT_EQ(state.touches()[0].deltaPosition, glm::vec2(0.0f));
    // Two moves in one frame count as one step from the last frame's position: (25, 18) - (10, 20)
    // = (15, -2).
    state.Advance({MouseMove(15, 20), MouseMove(25, 18)});
    EXPECT_EQ(state.touches()[0].position, glm::vec2(25, 18));
    EXPECT_EQ(state.touches()[0].deltaPosition, glm::vec2(15, -2));
    state.Advance({});
    EXPECT_EQ(state.touches()[0].deltaPosition, glm::vec2(0.0f));
    EXPECT_EQ(state.mousePosition(), glm::vec2(25, 18));
}

TEST(InputState, FingersKeepTheirNumbersAndTheMouseTakesTheLowestFree) {
    InputState state;
    state.Advance({FingerDown(0, 1, 1), FingerDown(2, 3, 3)});
    // Fingers hold 0 and 2, so the mouse gets 1. It still comes last in the list, which means that
    // index and fingerId are not interchangeable.
    state.Advance({MouseDown(7, 7)});
    ASSERT_EQ(state.touches().size(), 3u);
    EXPECT_EQ(state.touches()[0].fingerId, 0);
    EXPECT_EQ(state.touches()[1].fingerId, 2);
    EXPECT_EQ(state.touches()[2].fingerId, 1);
    // The pointer the interface reads is the first finger down.
    EXPECT_EQ(state.mousePosition(), glm::vec2(1, 1));
}

TEST(InputState, KeysAndButtonsArePressedOnceHeldThenReleasedOnce) {
    InputState state;
    const InputEvent down = InputEvent::Key(Kind::KeyDown, KeyCode::Escape);
    const InputEvent up = InputEvent::Key(Kind::KeyUp, KeyCode::Escape);
    struct Frame {
        bool held, pressed, released;
    };
    std::vector<Frame> frames;
    // All five frames run on one state: press with release, nothing, press, press again, release.
    // The empty second frame is where the held-back release has to appear.
    for (const std::vector<InputEvent>& events : {std::vector{down, up}, std::vector<InputEvent>{},
                                                  std::vector{down}, std::vector{down}, std::vector{up}}) {
        state.Advance(events);
        frames.push_back({state.keyHeld(KeyCode::Escape), state.keyPressed(KeyCode::Escape),
                          state.keyReleased(KeyCode::Escape)});
    }
    // A press and release in one frame spread over two; a repeated press while held is nothing.
    const std::vector<std::string> expected{"HP-", "--R", "HP-", "H--", "--R"};
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string got = std::string(frames[i].held ? "H" : "-") + (frames[i].pressed ? "P" : "-") +
                                (frames[i].released ? "R" : "-");
        EXPECT_EQ(got, expected[i]) << "frame " << i;
    }
    EXPECT_FALSE(state.keyHeld(KeyCode::Space));

    // Both buttons go down in the same frame and both register, but button 1 adds no touch.
    state.Advance({InputEvent::Mouse(Kind::MouseDown, 1, {}), MouseDown(0, 0)});
    EXPECT_TRUE(state.mousePressed(1));
    EXPECT_TRUE(state.mousePressed(0));
    EXPECT_EQ(state.touches().size(), 1u) << "only the left button is a finger";
}

}  // namespace
