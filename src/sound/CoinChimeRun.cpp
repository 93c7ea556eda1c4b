#include "sound/CoinChimeRun.h"

#include <cmath>

namespace {
// Semitones of a major pentatonic climb, which never sounds wrong however far a run goes.
constexpr int kScale[CoinChimeRun::kSteps] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
}  // namespace

float CoinChimeRun::Next(double time) {
    step_ = step_ >= 0 && time - last_ <= kRunGap ? (step_ + 1) % kSteps : 0;
    last_ = time;
    return std::exp2(static_cast<float>(kScale[step_]) / 12.0f);
}
