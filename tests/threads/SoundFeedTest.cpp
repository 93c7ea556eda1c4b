// The hand-over from the game's frame to the audio thread: also built alone under ThreadSanitizer.
#include "platform/audio/SoundFeed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

SoundCommand Command(SoundCommand::Kind kind, uint32_t voice) {
    SoundCommand command;
    command.kind = kind;
    command.voice = voice;
    command.shape.frequency = 200.0f + static_cast<float>(voice % 50);
    return command;
}

// The frame starts, steers and stops sounds while the audio thread mixes them: every command
// crosses whole and in order, so at the end no sound is left playing and none was lost.
TEST(SoundFeedTest, CommandsCrossToTheAudioThreadWholeAndInOrder) {
    SoundFeed feed(8);
    std::atomic<bool> sent{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        std::vector<int16_t> block(2 * 256);
        // Mixes on until everything sent has been taken, and some more.
        for (int after = 0; after < 4;) {
            const bool done = sent.load(std::memory_order_acquire);
            feed.Fill(block.data(), 256);
            blocks.fetch_add(1, std::memory_order_relaxed);
            if (done) ++after;
        }
    });
    uint64_t refused = 0;
    for (uint32_t voice = 1; voice <= 3000; ++voice) {
        const SoundCommand play = Command(SoundCommand::Kind::Play, voice);
        SoundCommand control = Command(SoundCommand::Kind::Control, voice);
        control.control.pitch = 1.5f;
        // A full ring refuses; the frame would drop the command, the test waits its turn instead.
        for (const SoundCommand& command : {play, control, Command(SoundCommand::Kind::Stop, voice)})
            while (!feed.Send(command)) {
                ++refused;
                std::this_thread::yield();
            }
    }
    sent.store(true, std::memory_order_release);
    audio.join();
    EXPECT_GT(blocks.load(), 4);
    EXPECT_EQ(feed.lost(), refused);
    EXPECT_EQ(feed.mixer().liveVoices(), 0);
}

}  // namespace
