/*
 * Turns the game's calls into SoundCommands and sends them to the current output; with none open
 * they are dropped. The volumes and the last voice number are kept here between calls. A HeldSound
 * owns one voice number at a time, and moving it hands that number on, so a voice has a single
 * owner to stop it.
 */
#include "platform/audio/Sound.h"

#include "platform/audio/SoundOutput.h"
#include "platform/core/Engine.h"

#include <utility>

namespace {
struct Volumes {
    float master = 1.0f;
    float effects = 1.0f;
    float music = 1.0f;
};
Volumes volumes;
uint32_t lastVoice = 0;
// Voice numbers seed the noise: each run in a process starts them again.
const bool kStaticsReset = Engine::AddResetHook([] {
    volumes = {};
    lastVoice = 0;
});

void Send(const SoundCommand& command) {
    if (SoundOutput* output = SoundOutput::current()) output->Send(command);
}
}  // namespace

bool Sound::open() { return SoundOutput::current() != nullptr; }

// A number returned here does not prove that the sound is heard: the mixer may still turn it down
// at the voice cap.
uint32_t Sound::Start(const SoundShape& shape, const SoundControl& control, SoundBus bus, int priority) {
    if (!open()) return 0;
    SoundCommand play;
    play.kind = SoundCommand::Kind::Play;
    // Never 0, which stands for no sound; the top bit is the music's own.
    lastVoice = (lastVoice + 1) & 0x7FFFFFFFu;
    // After 0x7FFFFFFF the mask gives 0, and counting goes on from 1.
    if (lastVoice == 0) lastVoice = 1;
    play.voice = lastVoice;
    play.bus = bus;
    // Narrowed to eight bits, so priorities have to stay within -128 ... 127.
    play.priority = static_cast<int8_t>(priority);
    play.shape = shape;
    play.control = control;
    Send(play);
    return play.voice;
}

void Sound::Play(const SoundShape& shape, const SoundControl& control, SoundBus bus, int priority) {
    Start(shape, control, bus, priority);
}

// The mixer ignores a number it no longer finds, so a voice that has ended needs no check here.
void Sound::Control(uint32_t voice, const SoundControl& control) {
    SoundCommand command;
    command.kind = SoundCommand::Kind::Control;
    command.voice = voice;
    command.control = control;
    Send(command);
}

void Sound::Stop(uint32_t voice) {
    SoundCommand command;
    command.kind = SoundCommand::Kind::Stop;
    command.voice = voice;
    Send(command);
}

// Three negative values change nothing and just send the kept volumes again.
void Sound::SetVolumes(float master, float effects, float music) {
    // Below zero keeps a volume as it was: an output that opens takes the ones set before.
    if (master >= 0.0f) volumes.master = master;
    if (effects >= 0.0f) volumes.effects = effects;
    if (music >= 0.0f) volumes.music = music;
    SoundCommand command;
    command.kind = SoundCommand::Kind::Volumes;
    command.master = volumes.master;
    command.effects = volumes.effects;
    command.music = volumes.music;
    Send(command);
}

void Sound::PlayMusic(const MusicLoop* loop) {
    SoundCommand command;
    command.kind = SoundCommand::Kind::Music;
    // Only the pointer crosses to the audio thread, not a copy of the notes.
    command.loop = loop;
    Send(command);
}

// The source is left with 0, so its destructor stops nothing.
HeldSound::HeldSound(HeldSound&& other) noexcept : voice_(std::exchange(other.voice_, 0)) {}

HeldSound& HeldSound::operator=(HeldSound&& other) noexcept {
    // Without this test, moving an object onto itself would stop its sound.
    if (this != &other) {
        Stop();
        voice_ = std::exchange(other.voice_, 0);
    }
    return *this;
}

void HeldSound::Start(const SoundShape& shape, const SoundControl& control, SoundBus bus, int priority) {
    // The old number is about to be overwritten; unstopped, its voice would play on with no owner
    // left to end it.
    Stop();
    voice_ = Sound::Start(shape, control, bus, priority);
}

void HeldSound::Control(const SoundControl& control) {
    if (voice_ != 0) Sound::Control(voice_, control);
}

void HeldSound::Stop() {
    // The number is cleared as it is sent, so a second Stop sends nothing.
    if (voice_ != 0) Sound::Stop(std::exchange(voice_, 0));
}
