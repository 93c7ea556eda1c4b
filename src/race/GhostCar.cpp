/*
 * Replays a recorded run by feeding its input back through steering and driving, so the car is
 * simulated again rather than moved along stored positions. Play hands over the run and has to
 * come before GO, since it also sets up the steering. From GO on, FixedUpdate applies the recorded
 * frames and drives the car, while Update draws it, fades it after the finish and finally switches
 * it off. Both follow steps_, the count of fixed steps since GO, which is the clock the recording
 * was stamped with.
 */
#include "race/GhostCar.h"

#include "economy/PreferenceKeys.h"
#include "platform/core/CloneMap.h"
#include "platform/core/LayerMask.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/log/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Preferences.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "race/GameManager.h"
#include "race/RaceCars.h"
#include "tracking/CarCollition.h"
#include "vehicle/TouchScreenController.h"

#include <algorithm>
#include <cstdio>

namespace {

// After its run's last frame it drives on a moment, fading, and goes.
constexpr int64_t kStepsAfterFinish = 50;

bool RaceStarted() {
    const GameManager* game = GameManager::inst.get();
    return game && game->gameStarted;
}

}  // namespace

void GhostCar::Play(GhostRun run) {
    run_ = std::move(run);
    finger_.maxTurnOffset = maxTurnOffset;
    // The steering works with the width of the screen the run was recorded on, because it receives
    // the recorded positions unscaled. Read from run_, since run has been moved from; 0 means no
    // size was recorded.
    finger_.xPosScreen = run_.input.screenSizes.empty() ? 0.0f : static_cast<float>(run_.input.screenSizes.front().width);
}

void GhostCar::OnEnable() {
    car_ = sceneObject().GetComponent<VehicleController>();
    body_ = sceneObject().GetComponent<Rigidbody>();
}

void GhostCar::FixedUpdate() {
    // Until these are present the step counter stands still too, so no recorded frame is passed
    // over.
    if (!car_ || !body_ || !routeTarget) return;
    if (!started_ && RaceStarted()) {
        // Latched: once the ghost has started, gameStarted is not looked at again.
        started_ = true;
        finger_.gameStarted = true;
        RaceCars::Release(sceneObject());
    }
    if (started_) {
        // Measure looks at where the previous step left the car, so it runs before this step's
        // input and driving. The counter goes up last, so that frames stamped 0 are applied in the
        // first step after GO.
        Measure();
        ApplyFrames();
    }
    driving_.Drive(*car_, *body_, transform(), *routeTarget);
    if (started_) ++steps_;
}

// Every frame of the run read after as many steps since GO as this one has had, in turn.
void GhostCar::ApplyFrames() {
    const InputRecording& input = run_.input;
    const int uiLayer = LayerMask::NameToLayer("UI");
    // The run's pointer, where it points on this screen.
    const float scaleX = finger_.xPosScreen > 0.0f ? static_cast<float>(Screen::width) / finger_.xPosScreen : 1.0f;
    const float recordedHeight =
        input.screenSizes.empty() ? 0.0f : static_cast<float>(input.screenSizes.front().height);
    const float scaleY = recordedHeight > 0.0f ? static_cast<float>(Screen::height) / recordedHeight : 1.0f;
    // Tells the steering which input to disregard: all of it while the shop is open, otherwise
    // pointer input that lies over an object on the UI layer. Keys are not blocked by the UI.
    const auto ignored = [&](bool fromKeys) {
        if (GameManager::ShopOpen()) return true;
        if (fromKeys) return false;
        const Vector2 at = input_.mousePosition();
        for (const RaycastResult& hit : TouchScreenController::GetEventSystemRaycastResults({at.x * scaleX, at.y * scaleY}))
            if (hit.sceneObject && hit.sceneObject->layer() == uiLayer) return true;
        return false;
    };
    std::vector<InputEvent> events;
    // Frames stamped 3, 3 and 4 give two passes in step 3 and one in step 4. A step without a
    // frame leaves driving_ as the last frame set it.
    while (nextFrame_ < input.frameTimes.size() && input.frameTimes[nextFrame_].frame <= steps_) {
        const int64_t frame = input.frameTimes[nextFrame_].frame;
        events.clear();
        // Takes every event up to this frame's step, so when two frames share a step the first
        // gets all its events and the second an empty list.
        for (; nextEvent_ < input.events.size() && input.events[nextEvent_].frame <= frame; ++nextEvent_)
            events.push_back(input.events[nextEvent_].event);
        input_.Advance(events);
        // Passes the recorded frame's duration, not the current one, so the steering does not
        // depend on the frame rate of the replay.
        finger_.Frame(input_, ignored, driving_, body_.get(), input.frameTimes[nextFrame_].seconds);
        ++nextFrame_;
    }
}

void GhostCar::Measure() {
    if (steps_ == 0) return;
    const auto* tracker = sceneObject().GetComponent<WaypointProgressTracker>();
    // The tracker has just read where the last step left the car; the best run was read at the line
    // in the step after the one that left it there.
    if (!reachedStep_ && tracker && tracker->progressDistance >= run_.finishProgress) reachedStep_ = steps_ + 1;
    if (steps_ != run_.finishStep || missAtFinish_) return;
    // Compared at the same step count, so a ghost running early or late shows up as a distance
    // from the recorded finish.
    missAtFinish_ = Vector3::Distance(transform().position(), run_.finishPosition);
    char line[256];
    std::snprintf(line, sizeof line,
                  "ghost of level %d: at the best run's finish, %.2f s after GO, it stands %.2f m from where that "
                  "run reached the line",
                  level, run_.seconds(), static_cast<double>(*missAtFinish_));
    Debug::Log(line);
}

void GhostCar::Update() {
    if (!started_ && !RaceStarted() && body_) {
        // Before GO the player's car stands under the touch controller with no finger down; so does this one.
        finger_.Frame(input_, [](bool) { return false; }, driving_, body_.get(), Time::deltaTime);
    }
    // With finishStep 1500 the fade begins at step 1501, reaches zero at 1550 and the car goes at
    // 1551. Returning before Show keeps the fade factor from turning negative.
    if (started_ && steps_ > run_.finishStep + kStepsAfterFinish) {
        if (reachedStep_)
            Debug::Log("ghost of level " + std::to_string(level) + ": reached the line " +
                       std::to_string(static_cast<double>(*reachedStep_) * Time::fixedDeltaTime) +
                       " s after GO; the best run took " + std::to_string(run_.seconds()) + " s");
        else
            Debug::Log("ghost of level " + std::to_string(level) + ": did not reach the line; the best run took " +
                       std::to_string(run_.seconds()) + " s");
        sceneObject().SetActive(false);
        return;
    }
    Show();
}

// With the default values, a ghost 3 units from the player gets t = 0.5 and alpha 0.30; from 6
// units on it has the full 0.45. After the finish this is scaled down further, to half after 25
// steps. The preference just switches the renderers, so a hidden ghost still drives and is
// measured.
void GhostCar::Show() {
    const bool shown = Preferences::GetInt(PreferenceKeys::kGhost, 1) != 0;
    float a = alpha;
    const GameManager* game = GameManager::inst.get();
    if (game && game->currentCar) {
        const float apart = Vector3::Distance(transform().position(), game->currentCar->transform().position());
        const float t = std::clamp(apart / besidePlayerDistance, 0.0f, 1.0f);
        a = alphaBesidePlayer + (alpha - alphaBesidePlayer) * t;
    }
    if (started_ && steps_ > run_.finishStep)
        a *= 1.0f - static_cast<float>(steps_ - run_.finishStep) / static_cast<float>(kStepsAfterFinish);
    for (MeshRenderer* renderer : sceneObject().GetComponentsInChildren<MeshRenderer>(true)) {
        renderer->SetEnabled(shown);
        if (renderer->alpha() != a) renderer->SetAlpha(a);
    }
}

void GhostCar::RemapReferences(const CloneMap& map) {
    // car_ and body_ need no remapping, as OnEnable looks them up on the object itself.
    map.Remap(routeTarget);
}
