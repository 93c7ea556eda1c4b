/*
 * Records the player's input during a race and saves it as the level's best run if it took fewer
 * steps than the stored one. Update begins the recording once the race has started and a player
 * car exists, then appends the input and duration of each frame. FixedUpdate counts the steps
 * those entries are stamped with, and the finish event subscribed in Start closes the run.
 */
#include "race/GhostRecorder.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputPump.h"
#include "platform/input/Screen.h"
#include "platform/log/Debug.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "platform/vehicle/WheelCollider.h"
#include "race/Finish.h"
#include "race/GameManager.h"
#include "tracking/CarCollition.h"

namespace {

SceneObject* PlayerCar() {
    const GameManager* game = GameManager::inst.get();
    return game && game->currentCar ? &game->currentCar->sceneObject() : nullptr;
}

// What was already held when the race began, as the presses that put it down, so the ghost's
// input starts where the player's stood.
void AddHeld(const InputState& state, std::vector<InputEvent>& out) {
    for (int k = 0; k <= static_cast<int>(KeyCode::PadStickRight); ++k) {
        const auto key = static_cast<KeyCode>(k);
        // Keys pressed in this very frame are left out, because Update appends the frame's own
        // events right after Begin and they would be recorded twice. The mouse and touch checks
        // below follow the same rule.
        if (state.keyHeld(key) && !state.keyPressed(key)) out.push_back(InputEvent::Key(InputEvent::Kind::KeyDown, key));
    }
    if (state.mouseHeld(0) && !state.mousePressed(0)) {
        out.push_back(InputEvent::Mouse(InputEvent::Kind::MouseDown, 0, state.mousePosition()));
        return;
    }
    for (const Touch& touch : state.touches())
        if (touch.phase != TouchStage::Began)
            out.push_back(InputEvent::Finger(InputEvent::Kind::FingerDown, touch.fingerId, touch.position));
}

}  // namespace

void GhostRecorder::Start() {
    Finish::OnDetectEventPlayer.Subscribe(*this, [this] { Finish(); });
}

void GhostRecorder::FixedUpdate() {
    if (run_ && !done_) ++steps_;
}

void GhostRecorder::Update() {
    if (done_) return;
    const GameManager* game = GameManager::inst.get();
    if (!run_) {
        // Tried again each frame until the race has started with a player car in place.
        if (!game || !game->gameStarted || !PlayerCar()) return;
        Begin();
    }
    InputRecording& input = run_->input;
    if (const InputPump* pump = Engine::Get().FindSystem<InputPump>())
        for (const InputEvent& event : pump->frameEvents()) input.events.push_back({steps_, event});
    // A frame that took no game time (paused) moves nothing; only its input counts.
    if (Time::deltaTime > 0.0f) input.frameTimes.push_back({steps_, Time::deltaTime});
    input.frames = steps_;
}

void GhostRecorder::Begin() {
    SceneObject& car = *PlayerCar();
    GhostRun run;
    const auto* id = car.GetComponent<CarCollition>();
    // Falls back to the object's name when the car has no CarCollition.
    run.car = id ? id->id : car.name;
    // Read from the car as it stands at the start, after tuning, so the run keeps the values it
    // was really driven with.
    if (const auto* controller = car.GetComponent<VehicleController>()) {
        run.torque = controller->fullTorqueOverAllWheels;
        run.topSpeed = controller->topSpeed;
        if (!controller->wheelColliders.empty() && controller->wheelColliders.front())
            run.wheelStiffness = controller->wheelColliders.front()->sidewaysFriction.stiffness;
    }
    run.input.fingerprints = data;
    // GhostCar::Play takes its reference width from this first entry.
    run.input.screenSizes.push_back({0, Screen::width, Screen::height});
    std::vector<InputEvent> held;
    AddHeld(Input::state(), held);
    for (const InputEvent& event : held) run.input.events.push_back({0, event});
    // A filled run_ is what makes FixedUpdate count and Update append, so it is set once the held
    // input is in.
    run_ = std::move(run);
    steps_ = 0;
}

void GhostRecorder::Finish() {
    if (!run_ || done_) return;
    // Set before the car is looked up, so further finish events are ignored even if no car was
    // found.
    done_ = true;
    SceneObject* car = PlayerCar();
    if (!car) return;
    run_->finishStep = steps_;
    // The finish can come after a fixed step that no Update has seen yet: with 1499 stored by the
    // last frame and steps_ at 1500, the length becomes 1500.
    run_->input.frames = std::max(run_->input.frames, steps_);
    run_->finishPosition = car->transform().position();
    if (const auto* tracker = car->GetComponent<WaypointProgressTracker>())
        run_->finishProgress = tracker->progressDistance;
    const std::optional<GhostRun> best = GhostRun::Load(level, data);
    // A tie keeps the older run: against a best of 1500 steps, 1500 is dropped and 1499 is saved.
    if (best && best->finishStep <= run_->finishStep) return;
    if (run_->Save(level))
        Debug::Log("ghost: level " + std::to_string(level) + "'s best run is now " + std::to_string(run_->seconds()) +
                   " s");
}
