/*
 * Sends each vibration request to the test hook if one is set, otherwise to the controller, or to
 * the log when none can rumble. Single pulses go straight to ControllerRumble, while patterns go
 * to RumblePattern, which plays them over later frames.
 */
#include "platform/device/Device.h"

#include "platform/core/Engine.h"
#include "platform/device/ControllerRumble.h"
#include "platform/device/RumblePattern.h"
#include "platform/log/Debug.h"

#include <string>

namespace {

std::function<void(const VibrationCall&)>& Hook() {
    static std::function<void(const VibrationCall&)> hook;
    return hook;
}

std::string Describe(const std::vector<int64_t>& pattern) {
    std::string text;
    for (int64_t ms : pattern) text += (text.empty() ? "" : ", ") + std::to_string(ms);
    return "[" + text + "]";
}

}  // namespace

void Device::Vibrate(int64_t milliseconds) {
    // A set hook ends the call here, so neither controller nor log sees the request.
    if (Hook()) return Hook()({VibrationCall::Kind::Once, milliseconds, {}, -1});
    // A pattern still playing would start its next pulse over this one, so it is stopped first.
    if (auto* pattern = Engine::Get().FindSystem<RumblePattern>()) pattern->Stop();
    if (!ControllerRumble::Start(milliseconds)) Debug::Log("vibrate " + std::to_string(milliseconds) + " ms");
}

void Device::VibratePattern(const std::vector<int64_t>& pattern, int repeat) {
    if (Hook()) return Hook()({VibrationCall::Kind::Pattern, 0, pattern, repeat});
    // With four entries, 0 to 3 are valid loop points. An empty pattern with repeat 0 is also
    // reported.
    if (repeat >= static_cast<int>(pattern.size())) {
        Debug::LogError("vibration pattern " + Describe(pattern) + ": repeat index " + std::to_string(repeat) +
                        " is past its end; played once");
        repeat = -1;
    }
    if (!ControllerRumble::available()) {
        Debug::Log("vibrate pattern " + Describe(pattern) + " repeat " + std::to_string(repeat));
        return;
    }
    Engine::Get().GetSystem<RumblePattern>().Play(pattern, repeat);
}

void Device::CancelVibration() {
    if (Hook()) return Hook()({VibrationCall::Kind::Cancel, 0, {}, -1});
    if (auto* pattern = Engine::Get().FindSystem<RumblePattern>()) pattern->Stop();
    // Stopping the pattern does not end a single pulse from Vibrate, so the controller is stopped
    // as well.
    ControllerRumble::Stop();
}

void Device::SetVibrationHookForTests(std::function<void(const VibrationCall&)> hook) { Hook() = std::move(hook); }
