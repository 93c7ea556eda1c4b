/*
 * Builds player and bot car templates from the catalogue's models and checks them twice over:
 * first the parts and tuning on the template, then how a clone of it stands and drives under
 * physics. Most tests run once per catalogue model. Routes and tuning are set on the template
 * before it is cloned, since the clone takes them from there. A last group writes altered copies
 * of cars.json to a temporary folder to check how a car's body is read and how a fault in it is
 * reported.
 */
#include "scenes/CarTemplates.h"

#include "economy/CarCatalog.h"
#include "economy/CarStats.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointCircuit.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "platform/vehicle/WheelCollider.h"
#include "support/EngineTest.h"
#include "support/ScopedEnv.h"
#include "support/OvalTrack.h"
#include "support/TempDir.h"
#include "tracking/CarCollition.h"
#include "tracking/CarCpManager.h"
#include "tracking/Respawner.h"
#include "vehicle/Car.h"
#include "vehicle/CarPathController.h"
#include "vehicle/UniqueCarController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Seconds per step, so 50 steps make one second; the step counts in the tests are times at this
// rate.
constexpr float kStep = 0.02f;

// Loaded on the first call and kept for the whole run, so a test that later points RACER_ASSETS
// elsewhere does not change it. If loading fails, the failure is recorded and an empty catalogue
// takes its place.
const CarCatalog& Catalogue() {
    static const CarCatalog catalog = [] {
        CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
        EXPECT_TRUE(loaded.catalog) << loaded.error;
        return loaded.catalog.value_or(CarCatalog{});
    }();
    return catalog;
}

// Kept static because model() hands out references into this list.
const std::vector<CarModel>& Models() {
    static const std::vector<CarModel> models = Catalogue().allCars();
    return models;
}

// Supplies the test parameters, so it runs while tests are being registered, before any fixture
// exists. An empty catalogue gives an empty list and therefore no per-model tests.
std::vector<std::string> ModelNames() {
    std::vector<std::string> names;
    for (const CarModel& model : Models()) names.push_back(model.m_carName);
    return names;
}

// Flat static ground, 1 km square, with its top at y = 0.
void Ground() {
    SceneObject* ground = SceneObject::Create("Ground");
    // Two triangles share the diagonal from corner 1 to corner 3. Both are wound the same way: for
    // the first, the edges (0, 0, 1000) and (1000, 0, 0) have a cross product along +y, so the
    // face looks up at the cars.
    ground->AddComponent<MeshCollider>()->SetMesh(
        CollisionMesh{{{-500, 0, -500}, {500, 0, -500}, {500, 0, 500}, {-500, 0, 500}}, {0, 3, 1, 1, 3, 2}});
}

// An oval of two 100 m straights joined by half circles, on the flat ground.
struct Oval {
    static constexpr OvalTrack kTrack{45.0f, 100.0f};
    static constexpr float kRoadHalfWidth = 9.0f;

    static Vector3 CentreLine(float s) { return kTrack.CentreLine(s); }

    static WaypointCircuit* Circuit() {
        auto* circuit = SceneObject::Create("Route")->AddComponent<WaypointCircuit>();
        std::vector<Vector3> points;
        // A point every 15 m. Stopping a metre short of the full length keeps the last point from
        // landing almost on the first, where the loop closes.
        for (float s = 0.0f; s < kTrack.Length() - 1.0f; s += 15.0f) points.push_back(CentreLine(s));
        circuit->SetPoints(points);
        return circuit;
    }

    struct Lap {
        bool done = false;
        float widestOffCentre = 0.0f;
        bool upright = false;
    };

    // One lap as the car's tracker counts it, within 50 s.
    static Lap Drive(const SceneObject& car) {
        // The car must be a live clone whose tracker already has a circuit; both are used below
        // without a check.
        const auto* tracker = car.GetComponent<WaypointProgressTracker>();
        Lap lap;
        for (int step = 0; step < 2500 && !lap.done; ++step) {
            Engine::Get().Frame(kStep);
            const Vector3 at = car.transform().position();
            float off = 1e9f;
            // Finds the nearest centre-line sample within 40 m before and after the tracker's
            // progress. With two 100 m straights the opposite side is more than 100 m away along
            // the lap, so the window leaves it out and a car cutting across is not measured
            // against the wrong stretch. At the start the window begins at -40, so CentreLine is
            // asked for negative distances too. Height is dropped from the comparison, so bouncing
            // does not count as leaving the road.
            for (float s = tracker->progressDistance - 40.0f; s < tracker->progressDistance + 40.0f; s += 0.5f)
                off = std::min(off, Vector3::Distance({at.x, 0, at.z}, CentreLine(s)));
            lap.widestOffCentre = std::max(lap.widestOffCentre, off);
            // Reaching the circuit's length ends the loop. A car that never gets there uses up all
            // 2500 steps, 2500 x 0.02 s = 50 s, and comes back with done still false.
            lap.done = tracker->progressDistance >= tracker->circuit->Length();
        }
        // An up vector with y above 0.95 means a tilt of less than about 18 degrees. It is read
        // once, when the drive has ended.
        lap.upright = car.transform().up().y > 0.95f;
        return lap;
    }
};

class CarTemplatesTest : public EngineTest, public testing::WithParamInterface<std::string> {
protected:
    const CarModel& model() const {
        for (const CarModel& m : Models())
            if (m.m_carName == GetParam()) return m;
        // The parameter is only a name, so the model is looked up again; throwing fails the test
        // at once instead of returning a reference to nothing.
        throw std::runtime_error("no model " + GetParam());
    }
    static Scene& scene() { return SceneManager::GetActiveScene(); }
    static void Steps(int count) { RunFrames(count, kStep); }

    // What every car carries, player or bot.
    static void ExpectCarParts(const SceneObject& car, const CarModel& model, float wheelStiffness) {
        // A failed ASSERT in this helper returns from the helper alone; the calling test carries
        // on with its own checks.
        EXPECT_TRUE(car.isTemplate());
        EXPECT_EQ(car.name, model.m_carName);

        const auto* renderer = car.GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const Color& paint = model.m_currentCarColor;
        EXPECT_EQ(renderer->sharedMaterial()->color, glm::vec4(paint.r, paint.g, paint.b, paint.a));
        EXPECT_EQ(renderer->sharedMaterials().size(), 4u) << "paint, glass, tyres, lights";
        // The body stands on its wheels and fills the measures the catalogue gives it.
        const Bounds& body = renderer->mesh->bounds();
        // The car's origin is at road level, so heights are measured from the ground. The
        // catalogue's height includes the gap under the body: a car 1.8 m high has its roof near
        // 1.8, not at 1.8 plus the ride height.
        EXPECT_NEAR(body.min.y, model.body.rideHeight, 1e-3f);
        EXPECT_NEAR(body.max.y, model.body.size.y, 0.05f);
        EXPECT_NEAR(body.size().z, model.body.size.z, 0.1f);
        EXPECT_NEAR(body.size().x, model.body.size.x, 0.2f) << "mirrors stand out a little";

        // Inactive children are counted as well. The four wheel colliders checked below are not
        // part of this count, which leaves the hull as the one shape that touches other bodies.
        EXPECT_EQ(car.GetComponentsInChildren<Collider>(true).size(), 1u);
        const auto* hull = car.GetComponent<MeshCollider>();
        ASSERT_NE(hull, nullptr);
        EXPECT_TRUE(hull->convex());

        const auto* rigidbody = car.GetComponent<Rigidbody>();
        ASSERT_NE(rigidbody, nullptr);
        EXPECT_EQ(rigidbody->mass(), model.body.mass);
        // Bounds on the catalogue's data rather than on the builder: a model outside 1000 to 1800
        // fails even when its mass was copied correctly.
        EXPECT_GE(rigidbody->mass(), 1000.0f);
        EXPECT_LE(rigidbody->mass(), 1800.0f);

        const auto* controller = car.GetComponent<VehicleController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->wheelColliders.size(), 4u);
        ASSERT_EQ(controller->wheelMeshes.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(CarTemplates::kWheelHubs[i]);
            const WheelCollider* wheel = controller->wheelColliders[i].get();
            ASSERT_NE(wheel, nullptr);
            EXPECT_EQ(wheel->sceneObject().name, CarTemplates::kWheelHubs[i]);
            EXPECT_EQ(wheel->sidewaysFriction.stiffness, wheelStiffness);
            EXPECT_EQ(wheel->radius, model.body.wheelRadius);
            // Compares addresses, so hub i and mesh i must belong to the same wheel; the two name
            // arrays have to keep the same order.
            EXPECT_EQ(controller->wheelMeshes[i].get(), car.transform().Find(CarTemplates::kWheelMeshes[i]));
            EXPECT_NE(controller->wheelMeshes[i]->sceneObject().GetComponent<MeshRenderer>(), nullptr);
            // Front wheels first (they steer), right before left at the front, left before right behind.
            const Vector3 mount = wheel->transform().localPosition();
            EXPECT_EQ(mount.z > 0.0f, i < 2);
            EXPECT_EQ(mount.x > 0.0f, i == 0 || i == 3);
            EXPECT_LT(controller->centerOfMassOffset.y, mount.y) << "centre of mass below the wheel mounts";
        }
        // Together with the check in the loop, this puts the centre of mass above road level and
        // below every wheel mount.
        EXPECT_GT(controller->centerOfMassOffset.y, 0.0f);

        const auto* stats = car.GetComponent<CarStats>();
        ASSERT_NE(stats, nullptr);
        // The stats on the car must be the model's own, so a garage reading the car and one
        // reading the catalogue see the same values.
        EXPECT_EQ(stats->ToSaveStats(), model.ToSaveStats());
        EXPECT_EQ(stats->price, model.price);
        EXPECT_EQ(stats->m_carColors, model.m_carColors);
        EXPECT_NE(car.GetComponent<CarCpManager>(), nullptr);
        EXPECT_NE(car.GetComponent<Respawner>(), nullptr);
    }
};

TEST_P(CarTemplatesTest, PlayerTemplateIsTunedFromTheModelAndDrivesAtItsRouteTarget) {
    const SceneObject* car = CarTemplates::BuildPlayerCar(scene(), model());
    // A player's car takes its tyre grip, top speed and torque from its model, where a bot's come
    // from constants shared by all models.
    ExpectCarParts(*car, model(), model().m_wheelStiffness);
    EXPECT_EQ(car->tag(), "Player");
    const auto* controller = car->GetComponent<VehicleController>();
    EXPECT_EQ(controller->topSpeed, model().m_topSpeed);
    EXPECT_EQ(controller->fullTorqueOverAllWheels, model().m_engineTorque);

    ASSERT_NE(car->GetComponent<CarCollition>(), nullptr);
    EXPECT_EQ(car->GetComponent<CarCollition>()->id, model().m_carName);
    // The target is a child of the car, and the tracker and the path driver must both hold this
    // same transform. With two different ones, the driver would aim at a point the tracker never
    // moves.
    const Transform* target = car->transform().Find(CarTemplates::kRouteTarget);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(car->GetComponent<CarPathController>(), nullptr);
    EXPECT_EQ(car->GetComponent<CarPathController>()->m_Target.get(), target);
    ASSERT_NE(car->GetComponent<WaypointProgressTracker>(), nullptr);
    EXPECT_EQ(car->GetComponent<WaypointProgressTracker>()->target.get(), target);
    // One driver per car: a second one would send its own Move calls to the same controller.
    EXPECT_EQ(car->GetComponent<AiDriver>(), nullptr);
}

TEST_P(CarTemplatesTest, BotTemplateHasTheBodyWithBotTuningAndTheAIDriver) {
    const SceneObject* car = CarTemplates::BuildBotCar(scene(), model());
    // Shape, mass and paint still come from the model; only the tuning is the bots' own.
    ExpectCarParts(*car, model(), CarTemplates::kBotWheelStiffness);
    EXPECT_EQ(car->tag(), "Bot");
    const auto* controller = car->GetComponent<VehicleController>();
    EXPECT_EQ(controller->topSpeed, CarTemplates::kBotTopSpeed);
    EXPECT_EQ(controller->fullTorqueOverAllWheels, CarTemplates::kBotTorque);
    EXPECT_NE(car->GetComponent<WaypointProgressTracker>(), nullptr);
    EXPECT_NE(car->GetComponent<AiDriver>(), nullptr);
    EXPECT_EQ(car->GetComponent<CarCollition>(), nullptr);
    EXPECT_EQ(car->GetComponent<CarPathController>(), nullptr);
}

TEST_P(CarTemplatesTest, CloneDropsOntoTheGroundAndRestsUprightOnItsWheels) {
    Ground();
    // Released 0.4 m above its resting height. The 200 steps that follow give it 4 s to fall and
    // settle on its springs.
    const SceneObject* car = Instantiate(*CarTemplates::BuildPlayerCar(scene(), model()), {0, 0.4f, 0}, Quaternion());
    ASSERT_TRUE(car->activeInHierarchy());
    EXPECT_NE(car->GetComponent<Car>(), nullptr) << "marked by its CarCollition";
    Steps(200);

    EXPECT_GT(car->transform().up().y, 0.999f);
    // The origin is at road level, so resting near y = 0 means the springs sink by the amount the
    // body was built for, to within 3 cm.
    EXPECT_NEAR(car->transform().position().y, 0.0f, 0.03f) << "sits at the height it was built for";
    EXPECT_LT(car->GetComponent<Rigidbody>()->speed(), 0.05f);
    const auto* controller = car->GetComponent<VehicleController>();
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(CarTemplates::kWheelHubs[i]);
        const WheelCollider& wheel = *controller->wheelColliders[i];
        EXPECT_TRUE(wheel.isGrounded());
        // Cloning must redirect the controller's wheel references to the copied children. A
        // reference left on the template's wheel would have the template as its root and fail
        // here.
        EXPECT_EQ(&wheel.transform().root(), &car->transform()) << "the clone's own wheels";
        const Vector3 hub = wheel.transform().position();
        const Vector3 mesh = controller->wheelMeshes[i]->position();
        // A wheel centre one radius above y = 0 puts the tyre's lowest point on the ground.
        // Sideways and lengthwise the mesh stays on its hub, as the springs move it only up and
        // down.
        EXPECT_NEAR(mesh.y, wheel.radius, 0.03f) << "wheel mesh on the ground";
        EXPECT_NEAR(mesh.x, hub.x, 1e-3f);
        EXPECT_NEAR(mesh.z, hub.z, 1e-3f);
    }
}

TEST_P(CarTemplatesTest, CloneDrivesStraightUnderThrottleAndKeepsUnderTopSpeed) {
    Ground();
    // Starting at z = -400 leaves 900 m of ground ahead before the edge at 500.
    SceneObject* car = Instantiate(*CarTemplates::BuildBotCar(scene(), model()), {0, 0.1f, -400}, Quaternion());
    // With the AI driver off, the Move calls in the loop are the only ones the controller gets.
    car->GetComponent<AiDriver>()->SetEnabled(false);  // held, as before the start
    auto* controller = car->GetComponent<VehicleController>();
    Steps(50);
    float fastest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        // Throttle and footbrake receive the same signed value, as the path driver also passes
        // them. A footbrake of +1 therefore does not brake; if it did, the car could not come near
        // its top speed. 600 such steps are 12 s.
        controller->Move(0.0f, 1.0f, 1.0f, 0.0f);
        Steps(1);
        // Sampled after every step, so a brief overshoot is caught even if the speed has dropped
        // again by the end.
        fastest = std::max(fastest, controller->CurrentSpeed());
    }
    EXPECT_GT(controller->CurrentSpeed(), 0.9f * controller->topSpeed);
    EXPECT_LE(fastest, controller->topSpeed + 1e-3f);
    const Vector3 at = car->transform().position();
    // From -400 this asks for more than 300 m of travel.
    EXPECT_GT(at.z, -100.0f);
    EXPECT_LT(std::fabs(at.x), 1.0f) << "straight on";
    EXPECT_GT(car->transform().forward().z, 0.999f);
    EXPECT_GT(car->transform().up().y, 0.99f);
}

// Driven at the race's hardest bot tuning: the body sets where the mass sits and how the
// wheels are sprung, and must hold the road.
TEST_P(CarTemplatesTest, BotLapsAnOvalAtTheHardestTuningWithoutLeavingTheRoad) {
    Ground();
    SceneObject* original = CarTemplates::BuildBotCar(scene(), model());
    // Circuit, speed and torque go on the template first, because the drive uses a clone made from
    // it afterwards.
    original->GetComponent<WaypointProgressTracker>()->circuit = Oval::Circuit();
    original->GetComponent<VehicleController>()->topSpeed = 300.0f;
    original->GetComponent<VehicleController>()->fullTorqueOverAllWheels = 10000.0f;
    const Oval::Lap lap =
        Oval::Drive(*Instantiate(*original, Oval::CentreLine(0.0f) + Vector3(0, 0.1f, 0), Quaternion()));
    EXPECT_TRUE(lap.done) << "a lap in 50 s";
    EXPECT_LT(lap.widestOffCentre, Oval::kRoadHalfWidth);
    EXPECT_TRUE(lap.upright);
}

// The suffix becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores: "L200-Red Variant" would become "L200_Red_Variant". Names must also stay unique, so
// two models may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Catalogue, CarTemplatesTest, testing::ValuesIn(ModelNames()), [](const auto& p) {
    std::string name = p.param;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII letters.
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

class CarTemplatesCatalogueTest : public EngineTest {};

TEST_F(CarTemplatesCatalogueTest, AllPlayerCarsFollowTheCatalogueAndMarkTheRewardCars) {
    const std::vector<Ref<SceneObject>> cars = CarTemplates::BuildAllPlayerCars(SceneManager::GetActiveScene());
    const std::vector<CarModel>& models = Models();
    ASSERT_EQ(cars.size(), models.size());
    EXPECT_EQ(cars.front()->name, "sport_1");
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(models[i].m_carName);
        EXPECT_EQ(cars[i]->name, models[i].m_carName);
        // The list holds the ordinary cars first and the unique ones after them, so an index at or
        // past the number of ordinary cars means a reward car.
        EXPECT_EQ(cars[i]->GetComponent<UniqueCarController>() != nullptr, i >= Catalogue().cars.size());
    }
}

TEST_F(CarTemplatesCatalogueTest, WithoutACatalogueThereAreNoCarsAndTheFaultIsLogged) {
    const std::string folder = UniqueTempDir("racer-no-cars").string();
    // The folder exists but is empty, so what fails is the missing file and not the missing
    // folder.
    std::filesystem::create_directories(folder);
    LogCapture log;
    // The lambda limits the override to the build call: the variable is restored on return, before
    // the checks and any later test.
    const std::vector<Ref<SceneObject>> cars = [&] {
        const ScopedEnv noCars("RACER_ASSETS", folder);
        return CarTemplates::BuildAllPlayerCars(SceneManager::GetActiveScene());
    }();
    EXPECT_TRUE(cars.empty());
    EXPECT_TRUE(log.AnyLineContains(folder + "/cars.json: missing")) << "names the file";
}

// The race set-up recolours a bot template's shared paint: every clone of that template
// shows it, other templates keep theirs.
TEST_F(CarTemplatesCatalogueTest, RecolouringATemplatesPaintRecoloursItsClonesOnly) {
    Scene& scene = SceneManager::GetActiveScene();
    const CarModel& model = Catalogue().cars.front();
    SceneObject* first = CarTemplates::BuildBotCar(scene, model);
    // A second template from the same model shows that paint belongs to a template, not to the
    // model.
    const SceneObject* second = CarTemplates::BuildBotCar(scene, model);
    // Cloned before the recolouring, so the new colour can reach it only through a material shared
    // with the template, not through a copy taken at cloning.
    const SceneObject* clone = Instantiate(*first, Vector3::zero, Quaternion());

    first->GetComponent<MeshRenderer>()->sharedMaterial()->color = {0.0f, 1.0f, 0.0f, 1.0f};
    EXPECT_EQ(clone->GetComponent<MeshRenderer>()->sharedMaterial()->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    const Color& paint = model.m_currentCarColor;
    EXPECT_EQ(second->GetComponent<MeshRenderer>()->sharedMaterial()->color,
              glm::vec4(paint.r, paint.g, paint.b, paint.a));
}

// The documented wiring: a route set on the template reaches every clone, whose tracker
// moves the clone's own target along it for the route driver to steer at.
TEST_F(CarTemplatesCatalogueTest, PlayerCloneDrivesTheRouteSetOnItsTemplate) {
    Ground();
    SceneObject* original = CarTemplates::BuildPlayerCar(SceneManager::GetActiveScene(), Catalogue().cars.front());
    original->GetComponent<WaypointProgressTracker>()->circuit = Oval::Circuit();
    SceneObject* car = Instantiate(*original, Oval::CentreLine(0.0f) + Vector3(0, 0.1f, 0), Quaternion());
    const Transform* target = car->transform().Find(CarTemplates::kRouteTarget);
    auto* driver = car->GetComponent<CarPathController>();
    // After cloning, both references must lead to the clone's own child; left on the template's
    // target, every clone would chase one common point.
    EXPECT_EQ(driver->m_Target.get(), target);
    EXPECT_EQ(car->GetComponent<WaypointProgressTracker>()->target.get(), target);

    // Without this the driver only steers and gives no throttle, and the lap would run out of
    // time.
    driver->m_Driving = true;
    const Oval::Lap lap = Oval::Drive(*car);
    EXPECT_TRUE(lap.done);
    EXPECT_LT(lap.widestOffCentre, Oval::kRoadHalfWidth);
    EXPECT_TRUE(lap.upright);
}

// The "body" member of a catalogue model.
class CarBodyJsonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder_ = UniqueTempDir("racer-car-bodies");
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "cars.json").string();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        EngineTest::TearDown();
    }

    // Takes the shipped cars.json, keeps its first two cars, lets the caller alter the result and
    // loads it from the temporary folder. Every call starts from the shipped text again and
    // overwrites the same file, so changes do not add up between calls.
    CarCatalogResult Load(const std::function<void(nlohmann::json&)>& change) const {
        nlohmann::json text = nlohmann::json::parse(std::ifstream(CarCatalog::DefaultPath()));
        // Two JSON objects in braces form an array, so the cars keep the indices 0 and 1 that the
        // error messages name.
        text["cars"] = {text["cars"][0], text["cars"][1]};
        change(text);
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the catalogue reads it.
        std::ofstream(path_) << text.dump();
        return CarCatalog::Load(path_);
    }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(CarBodyJsonTest, ABodyIsReadWithItsRunningGearOrFallsBackToTheDefaults) {
    const CarCatalogResult loaded = Load([](nlohmann::json& j) {
        // Wheel radius and wheel base are left out on purpose, to see what each falls back to.
        j["cars"][0]["body"] = {{"shape", "pickup"}, {"size", {1.9, 1.8, 5.0}}, {"mass", 1700}};
        j["cars"][1].erase("body");
    });
    ASSERT_TRUE(loaded.catalog) << loaded.error;
    const CarBody& pickup = loaded.catalog->cars[0].body;
    EXPECT_EQ(pickup.shape, CarBody::Shape::Pickup);
    EXPECT_EQ(pickup.size, Vector3(1.9f, 1.8f, 5.0f));
    EXPECT_EQ(pickup.mass, 1700.0f);
    EXPECT_EQ(pickup.wheelRadius, CarBody{}.wheelRadius);
    // Here 3.0 is 0.6 of the given length of 5.0, whereas the wheel radius falls back to a fixed
    // default.
    EXPECT_FLOAT_EQ(pickup.wheelBase, 3.0f) << "a share of the length";
    const CarBody& plain = loaded.catalog->cars[1].body;
    EXPECT_EQ(plain.shape, CarBody{}.shape);
    EXPECT_EQ(plain.size, CarBody{}.size);
}

TEST_F(CarBodyJsonTest, AFaultyBodyNamesTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        std::function<void(nlohmann::json&)> spoil;
        std::string error;
    };
    // Each case spoils one field of the second car's body and leaves the rest as shipped, so the
    // message can only be about that field. The limits exclude their end points: a length of 0 is
    // refused, and a wheel radius of 1.0 would need a car more than 2 m high.
    const Case cases[] = {
        {[](nlohmann::json& b) { b = "van"; }, "cars[1].body: expected an object"},
        {[](nlohmann::json& b) { b.erase("shape"); }, "cars[1].body.shape: missing, expected a string"},
        {[](nlohmann::json& b) { b["shape"] = "tank"; },
         "cars[1].body.shape: expected one of box, wedge, notchback, fastback, liftback, pickup, offroad, suv, not "
         "\"tank\""},
        {[](nlohmann::json& b) { b["size"] = {1.8, 1.4}; },
         "cars[1].body.size: expected three numbers above 0: width, height, length"},
        {[](nlohmann::json& b) { b["size"][2] = 0; },
         "cars[1].body.size: expected three numbers above 0: width, height, length"},
        {[](nlohmann::json& b) { b["size"][1] = "tall"; }, "cars[1].body.size[1]: expected a number"},
        {[](nlohmann::json& b) { b["mass"] = -5; }, "cars[1].body.mass: expected a number above 0 and below 100000 kg"},
        {[](nlohmann::json& b) { b["wheelRadius"] = 1.0; },
         "cars[1].body.wheelRadius: expected a number above 0 and below half the height"},
        {[](nlohmann::json& b) { b["wheelBase"] = 6.0; },
         "cars[1].body.wheelBase: expected a number above 0 and below the length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const CarCatalogResult loaded = Load([&](nlohmann::json& j) { c.spoil(j["cars"][1]["body"]); });
        // One faulty body fails the whole load, although the first car is untouched.
        EXPECT_FALSE(loaded.catalog);
        // Compared in full, so the wording, the file's path in front and the index in the field
        // name are all fixed by this test.
        EXPECT_EQ(loaded.error, path_ + ": " + c.error);
    }
}

}  // namespace
