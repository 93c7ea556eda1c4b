/*
 * Fits a bot to one track: hands its tracker the route and tunes whichever driving components the
 * bot has.
 */
#include "scenes/track/BotSetup.h"

#include "scenes/track/BotSpeedGovernor.h"
#include "scenes/track/BuiltTrack.h"

#include "platform/core/SceneObject.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointProgressTracker.h"

// Call this before the governor's Start, which builds its speed plan once from the circuit,
// lateralGrip and braking; later changes to them never reach that plan.
void BotSetup::ForTrack(SceneObject& bot, const BuiltTrack& track) {
    if (auto* tracker = bot.GetComponent<WaypointProgressTracker>()) tracker->circuit = track.circuit;
    if (auto* ai = bot.GetComponent<AiDriver>()) {
        ai->lateralWanderDistance = 0.0f;
        ai->cautiousMaxAngle = kCautiousMaxAngle;
    }
    if (auto* controller = bot.GetComponent<VehicleController>()) controller->downforce = kDownforce;
    auto* governor = bot.GetComponent<BotSpeedGovernor>();
    if (!governor) governor = bot.AddComponent<BotSpeedGovernor>();
    governor->lateralGrip = kLateralGrip;
    governor->braking = kBraking;
}
