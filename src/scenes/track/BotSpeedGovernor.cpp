#include "scenes/track/BotSpeedGovernor.h"

#include "platform/core/Check.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointCircuit.h"
#include "platform/vehicle/WaypointProgressTracker.h"

#include <algorithm>
#include <limits>

namespace {
constexpr float kMetresPerSecondToKmh = 3.6f;
constexpr float kCarLength = 5.0f;     // bumper to bumper, centre to centre
constexpr float kSightTime = 3.0f;     // seconds of driving ahead in which a car ahead matters
constexpr float kCloseRate = 0.8f;     // m/s of closing speed allowed per metre of spare gap
constexpr float kHardBraking = 10.0f;  // m/s², about what the tyres hold
}  // namespace

void BotSpeedGovernor::Start() {
    controller_ = sceneObject().GetComponent<VehicleController>();
    tracker_ = sceneObject().GetComponent<WaypointProgressTracker>();
    rigidbody_ = sceneObject().GetComponent<Rigidbody>();
    CHECK_OR_RETURN(controller_ && tracker_ && tracker_->circuit);
    topSpeed_ = controller_->topSpeed;
    plan_ = std::make_shared<const RouteSpeedPlan>(*tracker_->circuit, lateralGrip, braking);
    for (BotSpeedGovernor* other : FindComponents<BotSpeedGovernor>()) {
        if (other != this) others_.emplace_back(other);
    }
}

float BotSpeedGovernor::progress() const { return tracker_ ? tracker_->progressDistance : 0.0f; }

float BotSpeedGovernor::lateral() const {
    if (!tracker_ || !tracker_->circuit) return 0.0f;
    const RoutePoint point = tracker_->circuit->GetRoutePoint(tracker_->progressDistance);
    const Vector3 right = Vector3::Cross(Vector3::up, point.direction).normalized();
    return Vector3::Dot(transform().position() - point.position, right);
}

float BotSpeedGovernor::speed() const { return rigidbody_ ? rigidbody_->speed() : 0.0f; }

float BotSpeedGovernor::TrafficLimit() const {
    const float here = progress();
    const float across = lateral();
    const float own = speed();
    const float sight = kCarLength + minGap + own * kSightTime;
    float limit = std::numeric_limits<float>::max();
    for (const Ref<BotSpeedGovernor>& other : others_) {
        if (!other || !other->tracker_) continue;
        const float ahead = other->progress() - here;
        // Side by side, the car created first goes ahead.
        const bool inFront = ahead > 0.0f || (ahead == 0.0f && other->instanceId().index < instanceId().index);
        if (!inFront || ahead > sight || std::abs(other->lateral() - across) > laneWidth) continue;
        const float spare = ahead - kCarLength - minGap - own * gapTime;
        limit = std::min(limit, std::max(0.0f, other->speed() + kCloseRate * spare));
    }
    return limit;
}

void BotSpeedGovernor::FixedUpdate() {
    if (!plan_ || !controller_ || !tracker_) return;
    const float planned = plan_->SpeedAt(progress() + lookAhead);
    const float wanted = std::min({topSpeed_, planned * kMetresPerSecondToKmh, TrafficLimit() * kMetresPerSecondToKmh});
    // The controller cuts the car's speed to its top speed at once: keep the cut within what
    // the brakes could do.
    const float floor = (speed() - kHardBraking * Time::deltaTime) * kMetresPerSecondToKmh;
    controller_->topSpeed = std::max(wanted, std::min(floor, topSpeed_));
}
