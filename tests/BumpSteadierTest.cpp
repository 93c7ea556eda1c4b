/*
 * Drives a bot at speed into the player's standing car on flat ground and checks that the car
 * neither tips too far nor ends up off its wheels. Each case names the bot's model, start, heading
 * and speed. The test lets both cars settle, launches the bot, then keeps it pushing while it
 * records the worst tilt and the closest approach.
 */
#include "economy/CarCatalog.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/CarTemplates.h"
#include "support/EngineTest.h"
#include "tracking/Respawner.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

constexpr float kStep = 0.02f;

// The models live in a static, so the returned reference stays valid between cases. A catalogue
// that fails to load becomes an empty one, and the lookup then throws with the id.
const CarModel& Model(const std::string& id) {
    static const CarCatalog catalog = CarCatalog::Load(CarCatalog::DefaultPath()).catalog.value_or(CarCatalog{});
    static const std::vector<CarModel> models = catalog.allCars();
    const auto it = std::find_if(models.begin(), models.end(), [&](const CarModel& m) { return m.m_carName == id; });
    if (it == models.end()) throw std::runtime_error("no car model " + id);
    return *it;
}

// Position and yaw must agree so that the bot heads for the origin: from x = 12 it needs yaw -90
// to face -x, from z = -14 yaw 0.
struct BumpCase {
    const char* name;
    const char* bot;
    Vector3 botAt;  // the player's car stands at the origin, facing +z
    float botYaw;
    float botSpeed;  // metres per second
};

void PrintTo(const BumpCase& c, std::ostream* out) { *out << c.name; }

// A bot driven at race speed into the player's car standing on flat ground. Each of these
// rolled the car past where it counts as lying over, or onto its roof, before the mend.
class BotBump : public EngineTest, public testing::WithParamInterface<BumpCase> {};

TEST_P(BotBump, LeavesThePlayersCarOnItsWheels) {
    const BumpCase& c = GetParam();
    SceneObject* ground = SceneObject::Create("Ground");
    // Both triangles are wound so that their normals point up, towards the cars.
    ground->AddComponent<MeshCollider>()->SetMesh(
        CollisionMesh{{{-500, 0, -500}, {500, 0, -500}, {500, 0, 500}, {-500, 0, 500}}, {0, 3, 1, 1, 3, 2}});
    Scene& scene = SceneManager::GetActiveScene();
    SceneObject* player = Instantiate(*CarTemplates::BuildPlayerCar(scene, Model("sport_1")), {0, 0.1f, 0}, Quaternion());
    SceneObject* bot = Instantiate(*CarTemplates::BuildBotCar(scene, Model(c.bot)), c.botAt + Vector3(0, 0.1f, 0),
                                   Quaternion::Euler(0, c.botYaw, 0));
    // With its own driver off, the bot moves only by what the test gives it.
    bot->GetComponent<AiDriver>()->SetEnabled(false);
    RunFrames(30, kStep);  // both settle on their wheels
    bot->GetComponent<Rigidbody>()->SetVelocity(bot->transform().forward() * c.botSpeed);
    auto& push = *bot->GetComponent<VehicleController>();
    // The y of the car's up vector is the cosine of its tilt: 1 upright, 0 on its side, -1 on its
    // roof.
    float lowest = 1.0f;
    float closest = 1e9f;
    for (int step = 0; step < 200; ++step) {
        push.Move(0.0f, 1.0f, 1.0f, 0.0f);
        RunFrames(1, kStep);
        lowest = std::min(lowest, player->transform().up().y);
        closest = std::min(closest, Vector3::Distance(player->transform().position(), bot->transform().position()));
    }
    // A bot that missed would leave the player upright and the tilt checks would pass for nothing,
    // so contact is asserted first.
    ASSERT_LT(closest, 3.0f) << "the bot did run into the car";
    EXPECT_GT(lowest, Respawner::kTiltLimit) << "tipped as far as lying over";
    // 0.95 allows about 18 degrees of tilt at the end.
    EXPECT_GT(player->transform().up().y, 0.95f) << "back on its wheels";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BotBump,
    testing::Values(BumpCase{"FromTheSideAt144KmH", "classic_russian", {12, 0, 0}, -90.0f, 40.0f},
                    BumpCase{"FromTheSideAt90KmHByATallCar", "offroad_1", {12, 0, 0}, -90.0f, 25.0f},
                    BumpCase{"FromBehindAt150KmH", "car12", {0, 0, -14}, 0.0f, 42.0f},
                    BumpCase{"FromBehindAt150KmHByAnotherBody", "car15", {0, 0, -14}, 0.0f, 42.0f}),
    [](const testing::TestParamInfo<BumpCase>& param) { return std::string(param.param.name); });

}  // namespace
