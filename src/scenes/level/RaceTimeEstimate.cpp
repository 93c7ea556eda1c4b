/*
 * Estimates a driving time by sampling the route every metre. One pass sets the wanted speed at
 * each sample, a backward pass lowers it for bends ahead, and a forward pass accelerates from rest
 * within those limits, summing the time.
 */
#include "scenes/level/RaceTimeEstimate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kStep = 1.0f;
constexpr float kCautiousMaxAngle = 50.0f;
constexpr float kCautiousSpeedFactor = 0.05f;
constexpr float kCrawl = 0.5f;  // keeps the first step from taking forever

}  // namespace

float RaceTimeEstimate::GameSeconds(const RouteSpline& route, float from, float to) {
    if (to <= from) return 0.0f;
    const std::size_t steps = static_cast<std::size_t>(std::ceil((to - from) / kStep));
    std::vector<float> wanted(steps + 1);
    for (std::size_t i = 0; i <= steps; ++i) {
        const float s = std::min(from + kStep * static_cast<float>(i), to);
        const float angle = Vector3::Angle(route.ForwardAt(s), route.ForwardAt(s + kLookAhead));
        const float caution = std::clamp(angle / kCautiousMaxAngle, 0.0f, 1.0f);
        const float driver = kTopSpeed + caution * (kTopSpeed * kCautiousSpeedFactor - kTopSpeed);
        wanted[i] = std::min(driver, std::sqrt(kGrip * route.BendRadiusAt(s)));
    }
    // Braking in time for every bend ahead.
    for (std::size_t i = steps; i-- > 0;) {
        // Backwards, since each limit depends on the one after it: before a 10 m/s sample, at most
        // sqrt(100 + 20), about 10.95 m/s.
        wanted[i] = std::min(wanted[i], std::sqrt(wanted[i + 1] * wanted[i + 1] + 2.0f * kDeceleration * kStep));
    }
    float seconds = 0.0f;
    float speed = 0.0f;
    for (std::size_t i = 1; i <= steps; ++i) {
        // The last step may be shorter: 2.5 m takes three steps, the last 0.5 m.
        const float step = std::min(kStep, to - (from + kStep * static_cast<float>(i - 1)));
        float next = std::min(wanted[i], std::sqrt(speed * speed + 2.0f * kAcceleration * step));
        if (speed > wanted[i]) next = std::max(wanted[i], std::sqrt(std::max(speed * speed - 2.0f * kDeceleration * step, 0.0f)));
        seconds += step / std::max((speed + next) * 0.5f, kCrawl);
        speed = next;
    }
    return seconds;
}
