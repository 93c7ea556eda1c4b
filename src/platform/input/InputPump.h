#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/input/IInputSource.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputState.h"

#include <memory>
#include <vector>

// Reads the input source once per frame, before Update, into the state Input reports.
// Lives with the engine, so an engine reset also forgets every touch and key.
class InputPump final : public EngineSystem {
public:
    int order() const override { return -100; }
    void BeforeUpdate() override;

    void SetSource(std::unique_ptr<IInputSource> source) { source_ = std::move(source); }
    IInputSource* source() const { return source_.get(); }
    // The source, which the pump no longer polls.
    std::unique_ptr<IInputSource> TakeSource() { return std::move(source_); }
    // From the next frame on, everything the source gives goes into `recording` too (which must
    // outlive the pump's use of it); a pump without a source records its silence.
    void RecordInto(InputRecording& recording);
    const InputState& state() const { return state_; }
    // This frame's events as the source gave them, before the state settled them.
    const std::vector<InputEvent>& frameEvents() const { return events_; }

private:
    std::unique_ptr<IInputSource> source_;
    InputState state_;
    std::vector<InputEvent> events_;
};
