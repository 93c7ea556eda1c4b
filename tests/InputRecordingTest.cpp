/*
 * Checks the recording of a run's input, from its bytes to its playback. The format tests encode a
 * sample, damage the bytes or the values, and expect Decode to refuse with a message that tells
 * the cause. The encoded form ends in eight bytes of hash over what comes before, so a test that
 * aims at a deeper check must make the hash match again, with Resealed or by encoding anew. The
 * last test runs the engine twice, once from a script while recording and once from the decoded
 * recording, and compares what the game saw.
 */
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputPump.h"
#include "platform/input/InputRecording.h"
#include "platform/input/ReplayInput.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = InputEvent::Kind;

// Picked to strain the format: a seed with its top bit set, two events in one frame, a negative
// finger id, positions below zero and far off the screen, and a last event on the very last frame.
// The tests below rely on its indexes and frames, such as frameTimes[1] and events[1] being a key.
InputRecording Sample() {
    InputRecording r;
    r.seed = 0xfedcba9876543210ull;
    r.fingerprints = {{"levels", 0x0123456789abcdefull}, {"cars", 7}, {"config", 0}};
    r.settings = {{"--platform", "android"}, {"--size", "1080x1920"}};
    // The explicit length carries the text past the zero byte in its middle; without it the string
    // would stop after 16 characters. The second file has no contents at all, which is not the
    // same as an empty one.
    r.files = {{"Save.txt", std::string("{\"m_money\":100}\n\0tail", 22)}, {"prefs.json", std::nullopt}};
    r.frames = 400;
    r.frameTimes = {{1, 1.0f / 60.0f}, {2, 0.0171f}, {300, 1e-4f}};
    r.screenSizes = {{1, 540, 960}, {250, 1280, 1024}};
    r.events = {{1, InputEvent::Finger(Kind::FingerDown, 0, {270.5f, 480.25f})},
                {1, InputEvent::Key(Kind::KeyDown, KeyCode::PadStickRight)},
                {2, InputEvent::Finger(Kind::FingerMove, -3, {-1.0f, 1e5f})},
                {90, InputEvent::Mouse(Kind::MouseUp, 2, {0.0f, 959.0f})},
                {400, InputEvent::Key(Kind::KeyUp, KeyCode::Return)}};
    return r;
}

// Gives the reason Decode refused. If the bytes are accepted the calling test fails, but goes on.
std::string Refusal(const std::string& bytes) {
    std::string error;
    const auto decoded = InputRecording::Decode(bytes, error);
    EXPECT_FALSE(decoded) << "accepted";
    return error;
}

// The check at the end made to match again after a byte before it was changed on purpose.
std::string Resealed(std::string bytes) {
    // Needs at least eight bytes, the last eight being room for the hash, which is why callers
    // that cut a recording append eight zeros first. The hash goes in lowest byte first:
    // 0x0123456789abcdef is written as ef, cd, and so on to 01.
    const std::string body = bytes.substr(0, bytes.size() - 8);
    uint64_t hash = RecordingHash(body);
    for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<char>(hash >> (8 * i) & 0xff);
    return bytes;
}

TEST(InputRecording, ReadsBackWhatItWrote) {
    const InputRecording sample = Sample();
    std::string error;
    const auto decoded = InputRecording::Decode(sample.Encode(), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, sample);

    // A recording with nothing set must survive the trip as well.
    const InputRecording empty;
    const auto none = InputRecording::Decode(empty.Encode(), error);
    ASSERT_TRUE(none) << error;
    EXPECT_EQ(*none, empty);
}

TEST(InputRecording, IsCompact) {
    // A finger held through a minute of fixed frames, tapped twice: the header, a frame time,
    // a screen and four events, not a record per frame.
    InputRecording r;
    r.frames = 3600;
    r.frameTimes = {{1, 1.0f / 60.0f}};
    r.screenSizes = {{1, 540, 960}};
    r.events = {{1, InputEvent::Finger(Kind::FingerDown, 0, {270, 480})},
                {1700, InputEvent::Finger(Kind::FingerDown, 1, {40, 80})},
                {1701, InputEvent::Finger(Kind::FingerUp, 1, {40, 80})},
                {3600, InputEvent::Finger(Kind::FingerUp, 0, {270, 480})}};
    // Even one byte per frame would come to 3600.
    EXPECT_LT(r.Encode().size(), 100u);
}

TEST(InputRecording, GivesEachFrameItsTime) {
    // An entry holds from its frame until the next entry, so frame 299 still has the time given at
    // frame 2, and frame 400 the one given at 300. A frame before the first entry takes the first
    // entry's time, and a recording without entries has none to give.
    const InputRecording r = Sample();
    EXPECT_EQ(r.FrameSecondsAt(1), 1.0f / 60.0f);
    EXPECT_EQ(r.FrameSecondsAt(2), 0.0171f);
    EXPECT_EQ(r.FrameSecondsAt(299), 0.0171f);
    EXPECT_EQ(r.FrameSecondsAt(400), 1e-4f);
    EXPECT_EQ(r.FrameSecondsAt(0), 1.0f / 60.0f);
    EXPECT_FALSE(InputRecording().FrameSecondsAt(1));
}

TEST(InputRecording, RefusesDamageAndSaysWhat) {
    const std::string good = Sample().Encode();
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    // Byte 8 holds the format number. This copy is left with a hash that no longer matches, so the
    // test also demands that a newer format is reported as such and not as damage.
    std::string newer = good;
    newer[8] = 2;
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    // The hash is taken off and one stray byte put after the last event; eight zeros and a new
    // hash follow in the table.
    std::string extra = good.substr(0, good.size() - 8) + "x";
    std::string zero = good;
    zero[8] = 0;
    const std::vector<Case> cases = {
        {"empty", "", "not a recording"},
        {"another file", "{\"m_money\": 3}", "not a recording"},
        {"a newer format", newer, "newer version of the game (recording format 2"},
        {"format 0", Resealed(zero), "format number is 0"},
        {"a flipped bit", flipped, "check does not match"},
        {"cut short", good.substr(0, good.size() - 1), "check does not match"},
        {"header only", good.substr(0, 10), "ends early"},
        {"bytes after the events", Resealed(extra + std::string(8, '\0')), "follow its last event"},
        {"larger than any file", std::string(InputRecording::kLargestFile + 1, 'R'), "larger than"},
    };
    // Looks for a phrase within the message, so the words around it are free to change.
    for (const Case& c : cases) EXPECT_NE(Refusal(c.bytes).find(c.says), std::string::npos) << c.what << ": " << Refusal(c.bytes);
}

TEST(InputRecording, RefusesWhatNoRunCouldHaveRecorded) {
    struct Case {
        const char* what;
        void (*spoil)(InputRecording&);
        const char* says;
    };
    // Each entry spoils one value of a fresh sample. The lambdas capture nothing, as they are kept
    // as plain function pointers.
    const std::vector<Case> cases = {
        {"an event after the last frame", [](InputRecording& r) { r.events.back().frame = r.frames + 1; },
         "after the last frame"},
        {"a frame time after the last frame", [](InputRecording& r) { r.frameTimes.back().frame = r.frames + 5; },
         "after the last frame"},
        {"a frame of no time", [](InputRecording& r) { r.frameTimes[1].seconds = 0.0f; }, "was given"},
        {"a frame of NaN", [](InputRecording& r) { r.frameTimes[1].seconds = std::nanf(""); }, "was given"},
        {"a pointer at infinity",
         [](InputRecording& r) { r.events[0].event.position.x = std::numeric_limits<float>::infinity(); },
         "points nowhere"},
        {"a screen of no pixels", [](InputRecording& r) { r.screenSizes[0].width = 0; }, "screen of 0 x 960"},
        {"an unknown kind", [](InputRecording& r) { r.events[1].event.kind = static_cast<Kind>(40); }, "no kind"},
        {"an unknown key", [](InputRecording& r) { r.events[1].event.key = static_cast<KeyCode>(900); },
         "key this version does not know"},
    };
    for (const Case& c : cases) {
        InputRecording r = Sample();
        c.spoil(r);
        // Encode writes the spoiled value as it is and hashes it, so the bytes are sound and it is
        // the value that Decode must object to.
        const std::string error = Refusal(r.Encode());
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

TEST(InputRecording, RefusesEveryCutAndCountPastItsBytes) {
    const std::string good = Sample().Encode();
    // Cut anywhere and sealed again, so the fields themselves are read to their end.
    for (size_t size = 10; size < good.size() - 8; ++size) {
        std::string error;
        EXPECT_FALSE(InputRecording::Decode(Resealed(good.substr(0, size) + std::string(8, '\0')), error)) << size;
    }
    // A count of ten billion events in a file of a few bytes.
    InputRecording r;
    std::string bytes = r.Encode();
    // Nine bytes go, the eight of the hash and the single byte that counts an empty recording's
    // events, so the new count lands where the old one stood.
    bytes.resize(bytes.size() - 9);
    bytes += std::string("\x80\xc8\xaf\xa0\x25", 5) + std::string(8, '\0');
    EXPECT_NE(Refusal(Resealed(bytes)).find("more than its bytes hold"), std::string::npos);
}

class InputRecordingRun : public EngineTest {};

// A script recorded as it plays, then the recording played back: the game sees the same
// touches and keys in the same frames, on the same screen.
TEST_F(InputRecordingRun, PlaysBackWhatWasRecorded) {
    // One line of text per frame, so a difference between the two runs prints as something
    // readable. For example, a finger is noted as its id, its phase and its x position.
    struct Seen {
        std::vector<std::string> lines;
        void Frame() {
            std::string line = std::to_string(Time::frameCount) + " " + std::to_string(Screen::width) + "x" +
                               std::to_string(Screen::height) + ":";
            for (int i = 0; i < Input::touchCount(); ++i) {
                const Touch t = Input::GetTouch(i);
                line += " " + std::to_string(t.fingerId) + "@" + std::to_string(static_cast<int>(t.phase)) + "," +
                        std::to_string(t.position.x);
            }
            if (Input::GetKey(KeyCode::Space)) line += " space";
            lines.push_back(line);
        }
    };
    // Without a replay it plays the script and records it; with one it plays that and leaves the
    // record pointer alone, so null will do there. Both start from a reset engine and the same 540
    // x 960 screen, which makes the frame numbers and lines comparable.
    const auto play = [](std::unique_ptr<IInputSource> replay, InputRecording* record) {
        Engine::Get().Reset();
        Screen::width = 540;
        Screen::height = 960;
        InputPump& pump = Engine::Get().GetSystem<InputPump>();
        const bool replaying = replay != nullptr;
        if (replaying) {
            pump.SetSource(std::move(replay));
        } else {
            ScriptedInput& script = Input::UseSource<ScriptedInput>();
            script.TouchDown(0, {100, 200}, 2);
            script.TouchMove(0, {130, 200}, 4);
            script.KeyDown(KeyCode::Space, 4);
            script.TouchDown(1, {10, 10}, 5);
            script.TouchUp(1, 6);
            script.KeyUp(KeyCode::Space, 7);
            script.TouchUp(0, 8);
            pump.RecordInto(*record);
        }
        Seen seen;
        for (int frame = 1; frame <= 10; ++frame) {
            // The screen is widened by hand in the recorded run alone, so the replay can learn of
            // it only from the recording.
            if (!replaying && frame == 6) Screen::width = 1080;
            Engine::Get().Frame(frame == 3 ? 0.05f : 1.0f / 60.0f);
            seen.Frame();
        }
        return seen.lines;
    };
    InputRecording recording;
    const std::vector<std::string> played = play(nullptr, &recording);
    EXPECT_EQ(recording.frames, 10);
    EXPECT_EQ(recording.events.size(), 7u);
    EXPECT_EQ(recording.FrameSecondsAt(3), 0.05f);
    EXPECT_EQ(recording.FrameSecondsAt(4), 1.0f / 60.0f);

    std::string error;
    auto decoded = InputRecording::Decode(recording.Encode(), error);
    ASSERT_TRUE(decoded) << error;
    // The replay is fed from decoded bytes, so the comparison covers the stored form too.
    EXPECT_EQ(play(std::make_unique<ReplayInput>(std::move(*decoded)), nullptr), played);
    // Index 6 is frame 7, just after the widening. Equal lines would also come from two runs that
    // both missed the new size, so it is looked for by itself.
    EXPECT_NE(played[6].find("1080x960"), std::string::npos) << played[6];
}

}  // namespace
