/*
 * Takes the game's sound commands into a feed and has that feed mixed either by a device that
 * reads it on its own thread or, for a file, right here once a frame. OpenDevice and OpenFile
 * finish building an output before Install makes it current and hands it to the engine. Each late
 * update then queues the listener and any change of pause before it fills the frame's samples, so
 * a file already hears them in that frame.
 */
#include "platform/audio/SoundOutput.h"

#include "platform/audio/Sound.h"
#include "platform/audio/SoundDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"

#include <cmath>

SoundOutput::SoundOutput() : feed_(std::make_unique<SoundFeed>()) {}

SoundOutput::~SoundOutput() {
    // The device first: its thread reads the feed until it is closed.
    device_.reset();
    // Close may have cleared the pointer already, or a later output may have taken it, so only its
    // own is reset.
    if (current_ == this) current_ = nullptr;
    std::string ignored;
    Finish(ignored);
}

void SoundOutput::Install(std::unique_ptr<SoundOutput> output) {
    // Taken before the move, which leaves `output` null.
    current_ = output.get();
    Engine::Get().AddSystem(std::move(output));
    Sound::SetVolumes(-1.0f, -1.0f, -1.0f);
}

bool SoundOutput::OpenDevice() {
    auto output = std::unique_ptr<SoundOutput>(new SoundOutput());
    std::string error;
    output->device_ = SoundDevice::OpenDefault(*output->feed_, error);
    if (!output->device_) {
        Debug::LogWarning("no sound device (" + error + "): the game plays silently");
        return false;
    }
    Install(std::move(output));
    return true;
}

bool SoundOutput::OpenFile(const std::string& path, std::string& error) {
    auto output = std::unique_ptr<SoundOutput>(new SoundOutput());
    output->file_ = WavFile::Create(path, SoundMixer::kSampleRate);
    if (!output->file_) {
        error = output->file_.reason();
        return false;
    }
    output->toFile_ = true;
    Install(std::move(output));
    return true;
}

bool SoundOutput::Close(std::string& error) {
    if (!current_) return true;
    SoundOutput* output = current_;
    // The engine still owns the object; with the pointer cleared, its later updates return at
    // once.
    current_ = nullptr;
    output->device_.reset();
    return output->Finish(error);
}

bool SoundOutput::Finish(std::string& error) {
    if (!toFile_) return true;
    // Cleared first, so the destructor's call after a Close finds nothing left to finish.
    toFile_ = false;
    if (file_.Close()) return true;
    error = file_.reason();
    return false;
}

void SoundOutput::Send(const SoundCommand& command) {
    if (!feed_->Send(command) && feed_->lost() == 1) Debug::LogWarning("the sound queue is full: sounds are lost");
}

void SoundOutput::AfterLateUpdate() {
    if (current_ != this) return;
    if (const Camera* camera = Camera::main()) {
        SoundCommand listener;
        listener.kind = SoundCommand::Kind::Listener;
        const Vector3 at = camera->transform().position();
        const Vector3 right = camera->transform().right();
        listener.at = {at.x, at.y, at.z};
        listener.right = {right.x, right.y, right.z};
        Send(listener);
    }
    // The settings panel pauses the race by its time scale, a full-screen advert by a hold.
    const bool paused = Time::paused() || Time::timeScale == 0.0f;
    if (paused != paused_) {
        paused_ = paused;
        SoundCommand pause;
        pause.kind = SoundCommand::Kind::Pause;
        pause.flag = paused;
        Send(pause);
    }
    if (!toFile_) return;
    // The fraction of a frame is carried over so the file keeps up with the clock: 0.0167 s owes
    // 801.6, renders 801 and carries 0.6, and the next such frame renders 802.
    owedFrames_ += static_cast<double>(Time::unscaledDeltaTime) * SoundMixer::kSampleRate;
    const int frames = static_cast<int>(std::floor(owedFrames_));
    if (frames <= 0) return;
    owedFrames_ -= frames;
    block_.resize(static_cast<size_t>(frames) * 2);
    feed_->Fill(block_.data(), frames);
    // A failed write is remembered by the file and comes out of Finish.
    file_.Write(block_.data(), frames);
}
