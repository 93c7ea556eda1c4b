/*
 * Moves a bare transform about as the car and checks where the follow camera ends up after
 * fixed-length frames. Drive advances car and engine together, and the helpers express the result
 * as an offset and an alignment relative to the car's heading on the ground. The tests cover the
 * first-frame snap, the smooth and rigid modes, and the cases in which the camera must not move.
 */
#include "platform/camera/FollowCamera.h"
#include "support/EngineTest.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FollowCameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        car = &SceneObject::Create("car")->transform();
        camera = SceneObject::Create("camera")->AddComponent<FollowCamera>();
    }
    // Drives the car straight along its own heading on the ground for `seconds`.
    void Drive(float seconds, float speed) {
        // The heading is flattened before it is normalized, so a pitched car still travels level
        // and at the full speed.
        const Vector3 flat = Vector3{car->forward().x, 0.0f, car->forward().z}.normalized();
        // Adding a half rounds to the nearest frame count, so float error cannot drop a frame: 0.1
        // seconds gives 6 frames and kFrame gives exactly 1.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            car->SetPosition(glm::vec3(car->position()) + glm::vec3(flat) * (speed * kFrame));
            RunFrames(1, kFrame);
        }
    }
    Vector3 Offset() const { return glm::vec3(camera->transform().position()) - glm::vec3(car->position()); }
    // Cosine between the car's ground heading and the direction from the camera to the car.
    float BehindAlignment() const {
        // Both vectors are levelled and of unit length, so 1 means the camera is straight behind,
        // 0 means it is at the side, and height plays no part.
        const Vector3 f = Vector3{car->forward().x, 0.0f, car->forward().z}.normalized();
        const Vector3 back = Vector3{-Offset().x, 0.0f, -Offset().z}.normalized();
        return Vector3::Dot(f, back);
    }
    void ExpectLooksAtCar() const {
        const Vector3 toCar = Vector3(-glm::vec3(Offset())).normalized();
        EXPECT_GT(Vector3::Dot(camera->transform().forward(), toCar), 0.9999f);
    }

    Transform* car = nullptr;
    FollowCamera* camera = nullptr;
};

TEST_F(FollowCameraTest, SnapsBehindAndAboveANewTargetOnItsFirstFrame) {
    car->SetPosition({5, 1, 5});
    car->SetEulerAngles({0, 90, 0});
    camera->target = car;
    RunFrames(1, kFrame);
    // A yaw of 90 degrees faces the car along +x. Behind it is therefore 5 minus the distance on
    // x, while z stays at 5.
    EXPECT_NEAR(camera->transform().position().x, 5.0f - camera->distance, 1e-4f);
    EXPECT_NEAR(camera->transform().position().y, 1.0f + camera->height, 1e-4f);
    EXPECT_NEAR(camera->transform().position().z, 5.0f, 1e-4f);
    ExpectLooksAtCar();
}

TEST_F(FollowCameraTest, EndsUpBehindAndAboveAMovingTargetWhateverItsPitchAndRoll) {
    car->SetEulerAngles({15, 45, 25});
    camera->target = car;
    Drive(5.0f, 20.0f);
    EXPECT_GT(BehindAlignment(), 0.9999f);
    EXPECT_NEAR(std::hypot(Offset().x, Offset().z), camera->distance, 1e-3f);
    EXPECT_NEAR(Offset().y, camera->height, 1e-3f);
    ExpectLooksAtCar();
}

TEST_F(FollowCameraTest, SmoothFollowSwingsRoundATurnWhileRigidFollowStaysPut) {
    camera->target = car;
    Drive(1.0f, 10.0f);
    car->SetEulerAngles({0, 90, 0});
    // Six frames after a quarter turn the smooth camera must still be lagging. The four seconds
    // that follow give it time to come round.
    Drive(0.1f, 10.0f);
    EXPECT_LT(BehindAlignment(), 0.9f);
    Drive(4.0f, 10.0f);
    EXPECT_GT(BehindAlignment(), 0.999f);

    camera->smoothFollow = false;
    car->SetEulerAngles({0, 200, 0});
    // Runs a single frame, so the rigid camera has to take up the whole 110 degree turn at once.
    Drive(kFrame, 10.0f);
    EXPECT_GT(BehindAlignment(), 0.9999f);
    EXPECT_NEAR(Offset().y, camera->height, 1e-4f);
}

TEST_F(FollowCameraTest, ADisabledCameraOrOneWithoutATargetStaysWhereItIs) {
    camera->transform().SetPosition({1, 2, 3});
    RunFrames(2, kFrame);
    EXPECT_NEAR(camera->transform().position().z, 3.0f, 1e-6f);
    camera->target = car;
    camera->SetEnabled(false);
    Drive(0.5f, 10.0f);
    EXPECT_NEAR(camera->transform().position().z, 3.0f, 1e-6f);

    camera->SetEnabled(true);
    // The car pointer dangles from here on, so only the camera is read afterwards. The camera has
    // to cope with a target that has gone while it is enabled.
    DestroyNow(&car->sceneObject());
    RunFrames(2, kFrame);
    EXPECT_NEAR(camera->transform().position().z, 3.0f, 1e-6f);
}

}  // namespace
