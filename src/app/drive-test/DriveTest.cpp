#include "app/drive-test/DriveTest.h"

#include "economy/CarCatalog.h"
#include "platform/app/Application.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "race/BotDifficulty.h"
#include "race/GameConstants.h"
#include "scenes/CarTemplates.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/LevelValidator.h"
#include "scenes/track/BotSetup.h"
#include "scenes/track/TrackBuilder.h"
#include "tracking/Respawner.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

constexpr int kCarLayer = 0;  // bots keep the default layer
// Far enough behind the last car for the grid ahead of it to show.
constexpr float kCameraDistance = 10.0f;
constexpr float kCameraHeight = 4.0f;
// Getting less far than this in kStuckSeconds is getting nowhere.
constexpr float kProgressStep = 2.0f;
// A car this far below the road it had reached has fallen off, for good without a respawn.
constexpr float kFallen = 15.0f;

// Remembers what its car last ran into besides the road, to say why a car got stuck.
class HitLog final : public Behaviour<HitLog> {
public:
    std::string lastHit;

    void OnCollisionEnter(Collision& collision) override {
        const SceneObject* other = collision.sceneObject();
        if (!other || other->CompareTag(Tag::kGround)) return;
        const auto* tracker = sceneObject().GetComponent<WaypointProgressTracker>();
        char where[64];
        std::snprintf(where, sizeof where, " at %.0f m", tracker ? tracker->progressDistance : 0.0f);
        lastHit = other->name + where;
    }
};

// Watches the cars, parks each one that crosses the finish in the next free slot and ends the
// run once none is left driving.
class DriveReferee final : public Behaviour<DriveReferee> {
public:
    std::shared_ptr<DriveTest::Report> report;
    bool quitWhenDone = false;
    RouteSpline route;
    std::vector<Ref<SceneObject>> cars;
    std::vector<Ref<SceneObject>> slots;

    void Start() override {
        startTime_ = Time::fixedTime;
        progress_.assign(cars.size(), {});
    }

    void FixedUpdate() override {
        if (report->done) return;
        report->elapsed = static_cast<float>(Time::fixedTime - startTime_);
        bool driving = false;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            DriveTest::Car& result = report->cars[i];
            if (result.finished || result.stuck || !cars[i]) continue;
            Watch(i, result);
            driving = driving || !result.stuck;
        }
        if (!driving || report->elapsed >= DriveTest::kTimeLimit) End();
    }

    void Finished(SceneObject& car) {
        for (std::size_t i = 0; i < cars.size(); ++i) {
            DriveTest::Car& result = report->cars[i];
            if (cars[i].get() != &car || result.finished || result.stuck) continue;
            result.finished = true;
            result.time = static_cast<float>(Time::fixedTime - startTime_);
            result.distance = report->finishAt;
            result.position = car.transform().position();
            Park(car);
        }
    }

private:
    struct Progress {
        float best = 0.0f;
        float since = 0.0f;  // game seconds at the last real progress
    };

    void Watch(std::size_t i, DriveTest::Car& result) {
        const SceneObject& car = *cars[i];
        const float reached = car.GetComponent<WaypointProgressTracker>()->progressDistance;
        result.distance = reached;
        result.position = car.transform().position();
        Progress& progress = progress_[i];
        if (reached > progress.best + kProgressStep) progress = {reached, report->elapsed};
        if (result.position.y < route.PointAt(reached).y - kFallen) {
            Stuck(i, "fell off the road");
        } else if (report->elapsed - progress.since > DriveTest::kStuckSeconds) {
            Stuck(i, "stopped getting anywhere");
        }
    }

    void Stuck(std::size_t i, const char* why) {
        DriveTest::Car& result = report->cars[i];
        result.stuck = true;
        result.why = why;
        if (const HitLog* log = cars[i] ? cars[i]->GetComponent<HitLog>() : nullptr; log && !log->lastHit.empty()) {
            result.why += ", last hit " + log->lastHit;
        }
    }

    // Out of the race and out of the way, as the finish line parks cars.
    void Park(SceneObject& car) {
        car.GetComponent<AiDriver>()->SetEnabled(false);
        car.GetComponent<VehicleController>()->SetEnabled(false);
        auto* body = car.GetComponent<Rigidbody>();
        body->SetIsKinematic(true);
        if (parked_ < slots.size() && slots[parked_]) {
            const Transform& slot = slots[parked_]->transform();
            body->SetPosition(slot.position());
            body->SetRotation(slot.rotation());
        }
        ++parked_;
    }

    void End() {
        for (std::size_t i = 0; i < cars.size(); ++i) {
            DriveTest::Car& result = report->cars[i];
            if (!result.finished && !result.stuck) Stuck(i, "out of time");
        }
        report->done = true;
        if (quitWhenDone) Application::Quit();
    }

    double startTime_ = 0.0;
    std::vector<Progress> progress_;
    std::size_t parked_ = 0;
};

// Tells the referee about every car that enters the finish volume.
class FinishWatch final : public Behaviour<FinishWatch> {
public:
    Ref<DriveReferee> referee;

    void OnTriggerEnter(Collider& other) override {
        if (Rigidbody* body = other.attachedRigidbody(); body && referee) referee->Finished(body->sceneObject());
    }
};

void Fail(DriveTest::Report& report, std::string error, bool quitWhenDone) {
    report.error = std::move(error);
    report.done = true;
    if (quitWhenDone) Application::Quit();
}

void Build(Scene& scene, const std::shared_ptr<DriveTest::Report>& report, bool quitWhenDone) {
    Time::timeScale = kRaceTimeScale;
    const std::string path = LevelLoader::PathOf(report->level);
    const LevelLoadResult loaded = LevelLoader::Load(path);
    if (!loaded.level) return Fail(*report, loaded.error, quitWhenDone);
    const LevelData& level = *loaded.level;
    if (const std::vector<std::string> problems = ValidateLevel(level); !problems.empty()) {
        return Fail(*report, path + ": " + problems.front(), quitWhenDone);
    }
    const CarCatalogResult catalog = CarCatalog::Load(CarCatalog::DefaultPath());
    if (!catalog.catalog) return Fail(*report, catalog.error, quitWhenDone);
    const std::vector<CarModel>& models = catalog.catalog->cars;
    if (models.empty()) return Fail(*report, CarCatalog::DefaultPath() + ": cars: no car models", quitWhenDone);

    const BuiltTrack track = BuildTrack(scene, level);
    // A car a moving trap body hits is the respawn's to put back, and nothing here respawns:
    // the drive-through passes through the bodies. Their frames stay solid.
    Physics::IgnoreLayerCollision(kCarLayer, PhysicsLayer::kTrap);
    report->routeLength = level.route.length();
    report->finishAt = level.finish.line.at;

    SceneObject* refereeObject = scene.CreateSceneObject("DriveReferee");
    auto* referee = refereeObject->AddComponent<DriveReferee>();
    referee->report = report;
    referee->quitWhenDone = quitWhenDone;
    referee->route = level.route;
    referee->slots = track.finishSlots;
    track.finish->AddComponent<FinishWatch>()->referee = referee;

    // The bots take the models in catalogue order, one template per model used.
    std::vector<SceneObject*> templates;
    for (std::size_t i = 0; i < std::min(track.botStarts.size(), models.size()); ++i) {
        SceneObject* bot = CarTemplates::BuildBotCar(scene, models[i]);
        auto* controller = bot->GetComponent<VehicleController>();
        controller->topSpeed = report->topSpeed;
        // Bots are tuned by top speed, and their torque grows with it as the race does it.
        controller->fullTorqueOverAllWheels = BotDifficulty::Torque(BotDifficulty::FactorFor(report->topSpeed));
        BotSetup::ForTrack(*bot, track);
        // The question is whether the level can be driven, not whether a respawn rescues a car.
        bot->GetComponent<Respawner>()->SetEnabled(false);
        templates.push_back(bot);
    }
    for (std::size_t i = 0; i < track.botStarts.size(); ++i) {
        const Transform& start = track.botStarts[i]->transform();
        SceneObject* car = Instantiate(*templates[i % templates.size()], start.position(), start.rotation());
        car->AddComponent<HitLog>();
        referee->cars.emplace_back(car);
        report->cars.push_back({.model = models[i % templates.size()].m_carName});
    }

    SceneObject* camera = scene.CreateSceneObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->farClipPlane = 1500.0f;
    // Behind the car furthest back on the grid and last to move off, so the others are in view.
    if (!referee->cars.empty()) {
        std::size_t last = 0;
        for (std::size_t i = 1; i < level.botStarts.size(); ++i) {
            if (level.botStarts[i].at <= level.botStarts[last].at) last = i;
        }
        auto* follow = camera->AddComponent<FollowCamera>();
        follow->target = &referee->cars[last]->transform();
        follow->distance = kCameraDistance;
        follow->height = kCameraHeight;
    }
}

}  // namespace

bool DriveTest::Report::AllFinished() const {
    return error.empty() && std::all_of(cars.begin(), cars.end(), [](const Car& car) { return car.finished; });
}

bool DriveTest::Report::AnyStuck() const {
    return !error.empty() || std::any_of(cars.begin(), cars.end(), [](const Car& car) { return car.stuck; });
}

std::shared_ptr<DriveTest::Report> DriveTest::Register(int level, float topSpeed, bool quitWhenDone) {
    auto report = std::make_shared<Report>();
    report->level = level;
    report->topSpeed = topSpeed;
    Engine::Get().RegisterScene(kSceneIndex, "DriveTest",
                                [report, quitWhenDone](Scene& scene) { Build(scene, report, quitWhenDone); });
    return report;
}

DriveTest::Report DriveTest::Run(int level, float topSpeed, uint64_t seed, float frameTime) {
    Random::InitState(seed);
    const std::shared_ptr<Report> report = Register(level, topSpeed, false);
    Engine::Get().LoadSceneNow(kSceneIndex);
    while (!report->done) Engine::Get().Frame(frameTime);
    return *report;
}

void DriveTest::Print(const Report& report, std::ostream& out) {
    char line[256];
    if (!report.error.empty()) {
        out << "drive test, level " << report.level << ": " << report.error << '\n';
        return;
    }
    std::snprintf(line, sizeof line, "drive test, level %d: route %.0f m, finish at %.0f m, %zu cars at %.0f km/h\n",
                  report.level, report.routeLength, report.finishAt, report.cars.size(), report.topSpeed);
    out << line;
    for (std::size_t i = 0; i < report.cars.size(); ++i) {
        const Car& car = report.cars[i];
        if (car.finished) {
            std::snprintf(line, sizeof line, "  car %zu (%s): finished in %.1f s (%.1f s real)\n", i, car.model.c_str(),
                          car.time, car.time / kRaceTimeScale);
        } else {
            std::snprintf(line, sizeof line, "  car %zu (%s): %s at %.0f m (%.1f, %.1f, %.1f)%s%s\n", i,
                          car.model.c_str(), car.stuck ? "stuck" : "driving", car.distance, car.position.x,
                          car.position.y, car.position.z, car.stuck ? ", " : "", car.why.c_str());
        }
        out << line;
    }
}
