/*
 * Plays a SoundFeed on the default device through SDL, whose callback asks the feed for each
 * block. OpenDefault starts the audio subsystem, opens the device and sets it running; when
 * opening fails it shuts the subsystem down again and returns null with the reason. The callback
 * holds a bare pointer to the feed, so the feed must outlive the returned device.
 */
#include "platform/audio/SoundDevice.h"

#include "platform/audio/SoundFeed.h"
#include "platform/audio/SoundMixer.h"
#include "platform/sdl/SdlLibrary.h"

namespace {

// Some 21 ms a block: short enough to follow the race, long enough for a busy machine.
constexpr Uint16 kBlockFrames = 1024;

class SdlSoundDevice final : public SoundDevice {
public:
    SdlSoundDevice(const SdlLibrary& sdl, SDL_AudioDeviceID device) : sdl_(sdl), device_(device) {}
    ~SdlSoundDevice() override {
        // Once this returns, SDL no longer calls Fill; the subsystem goes after the device that
        // depends on it.
        sdl_.CloseAudioDevice(device_);
        sdl_.QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    const SdlLibrary& sdl_;
    SDL_AudioDeviceID device_;
};

void Fill(void* feed, Uint8* stream, int bytes) {
    // A stereo frame of 16-bit samples is 4 bytes, so 4096 bytes ask for 1024 frames.
    static_cast<SoundFeed*>(feed)->Fill(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::OpenDefault(SoundFeed& feed, std::string& error) {
    const SdlLibrary* sdl = SdlLibrary::Load(error);
    if (!sdl) return nullptr;
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = sdl->GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SoundMixer::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBlockFrames;
    wanted.callback = Fill;
    wanted.userdata = &feed;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts whatever the device wants from our 48 kHz stereo.
    const SDL_AudioDeviceID device = sdl->OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        error = sdl->GetError();
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused, so the callback starts asking for samples here.
    sdl->PauseAudioDevice(device, 0);
    return std::make_unique<SdlSoundDevice>(*sdl, device);
}
