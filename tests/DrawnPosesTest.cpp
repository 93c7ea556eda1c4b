#include "platform/camera/FollowCamera.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/DrawnPoses.h"
#include "race/GameConstants.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <vector>

namespace {

constexpr Vector3 kSpeed{0.0f, 0.0f, 30.0f};

// A body gliding at a steady speed with nothing to meet, drawn at 60 frames a second while
// physics steps 75 times a second: one step in some frames, two in others.
class DrawnPosesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Time::timeScale = kRaceTimeScale;
        SceneObject* car = SceneObject::Create("car");
        car->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
        body = car->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);
        wheel = &SceneObject::Create("wheel")->transform();
        wheel->SetParent(&car->transform());
        wheel->SetLocalPosition({1, 0, 1.5f});
        RunFrames(1);
        body->SetVelocity(kSpeed);
    }

    // (largest - smallest) / mean of the distances moved from frame to frame.
    static float Variation(const std::vector<Vector3>& positions) {
        std::vector<float> moves;
        for (size_t i = 1; i < positions.size(); ++i) moves.push_back(Vector3::Distance(positions[i], positions[i - 1]));
        const auto [low, high] = std::minmax_element(moves.begin(), moves.end());
        float sum = 0.0f;
        for (float m : moves) sum += m;
        return (*high - *low) / (sum / static_cast<float>(moves.size()));
    }

    Rigidbody* body = nullptr;
    Transform* wheel = nullptr;
};

TEST_F(DrawnPosesTest, ASteadyBodyMovesTheSameDistanceEveryDrawnFrame) {
    std::vector<Vector3> simulated, drawn, drawnWheel;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        const DrawnPoses poses = DrawnPoses::Now();
        simulated.push_back(body->transform().position());
        drawn.push_back(poses.Position(body->transform()));
        drawnWheel.push_back(glm::vec3(poses.Matrix(*wheel)[3]));
    }
    EXPECT_GT(Variation(simulated), 0.5f) << "the fault shown: one step in some frames, two in others";
    EXPECT_LT(Variation(drawn), 0.05f);
    EXPECT_LT(Variation(drawnWheel), 0.05f) << "what hangs under a body is drawn with it";
    // Drawn one step behind the simulation at most, never ahead of it.
    const float step = kSpeed.z * Time::fixedDeltaTime;
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_LE(drawn[i].z, simulated[i].z + 1e-4f);
        EXPECT_GE(drawn[i].z, simulated[i].z - step - 1e-4f);
    }
}

// A camera placed from the simulated pose would hold still in the frames without a step and
// jump in the others, so the car would judder against it even if the car itself were smooth.
TEST_F(DrawnPosesTest, TheFollowCameraFollowsTheCarAsDrawn) {
    auto* camera = SceneObject::Create("camera")->AddComponent<FollowCamera>();
    camera->target = &body->transform();
    camera->smoothFollow = false;
    std::vector<Vector3> cameraPositions;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        const Vector3 car = DrawnPoses::Now().Position(body->transform());
        const Vector3 onScreen = camera->transform().InverseTransformPoint(car);
        EXPECT_NEAR(onScreen.z, Vector3::Distance(camera->transform().position(), car), 1e-3f) << frame;
        EXPECT_NEAR(onScreen.x, 0.0f, 1e-3f) << frame;
        cameraPositions.push_back(camera->transform().position());
    }
    EXPECT_LT(Variation(cameraPositions), 0.05f) << "the world moves on screen by the same amount every frame";
}

// Game code that moves a body between steps (a respawn) shows it where it was put, not on its
// way there; and the simulation reads the simulated pose whatever drawing shows.
TEST_F(DrawnPosesTest, ABodyMovedByGameCodeIsDrawnWhereItWasPut) {
    RunFrames(3);
    ASSERT_GT(Time::fixedStepFraction, 0.0f);
    ASSERT_NE(DrawnPoses::Now().Position(body->transform()), body->transform().position());
    body->transform().SetPosition({0, 0, -100});
    EXPECT_EQ(DrawnPoses::Now().Position(body->transform()), Vector3(0, 0, -100));
    EXPECT_EQ(DrawnPoses::Now().Position(*wheel), wheel->position());
}

}  // namespace
