#include "economy/CarCatalog.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/CarTemplates.h"
#include "support/EngineTest.h"
#include "vehicle/CameraSightLine.h"

#include <algorithm>
#include <limits>

namespace {

const CarCatalog& Catalogue() {
    static const CarCatalog catalog = CarCatalog::Load(CarCatalog::DefaultPath()).catalog.value_or(CarCatalog{});
    return catalog;
}

// The race camera as a race level sets it up, at a phone's portrait screen.
class RaceCamera : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 540;
        Screen::height = 960;
        SceneObject* object = SceneObject::Create("Main Camera");
        camera = object->AddComponent<Camera>();
        follow = object->AddComponent<FollowCamera>();
        sightLine = object->AddComponent<CameraSightLine>();
    }

    SceneObject* Car(const CarModel& model, Vector3 position) {
        SceneObject* car = Instantiate(*CarTemplates::BuildPlayerCar(SceneManager::GetActiveScene(), model), position,
                                       Quaternion());
        car->SetActive(true);
        return car;
    }

    // Bottom and top of the car on the screen, as shares of its height from the bottom.
    std::pair<float, float> ScreenSpan(const SceneObject& car) const {
        const RenderCamera view = camera->renderCamera();
        float low = std::numeric_limits<float>::max();
        float high = -low;
        for (const MeshRenderer* renderer : car.GetComponentsInChildren<MeshRenderer>()) {
            const Bounds& b = renderer->mesh->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec4 world = renderer->transform().localToWorldMatrix() *
                                        glm::vec4(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                                                  corner & 4 ? b.max.z : b.min.z, 1.0f);
                const glm::vec4 clip = view.projection * view.view * world;
                low = std::min(low, clip.y / clip.w);
                high = std::max(high, clip.y / clip.w);
            }
        }
        return {(low + 1.0f) * 0.5f, (high + 1.0f) * 0.5f};
    }

    static float AlphaOf(const SceneObject& car) {
        float alpha = 1.0f;
        for (const MeshRenderer* renderer : car.GetComponentsInChildren<MeshRenderer>())
            if (renderer->sharedMaterial()) alpha = std::min(alpha, renderer->alpha());
        return alpha;
    }

    Camera* camera = nullptr;
    FollowCamera* follow = nullptr;
    CameraSightLine* sightLine = nullptr;
};

// Every model, the tall off-road car too, leaves the road ahead in sight: the car takes no
// more than about a third of the screen's height, and none of its upper quarter.
TEST_F(RaceCamera, EveryCarModelTakesAtMostAThirdOfTheScreensHeight) {
    const std::vector<CarModel> models = Catalogue().allCars();
    ASSERT_FALSE(models.empty());
    for (const CarModel& model : models) {
        SCOPED_TRACE(model.m_carName);
        SceneObject* car = Car(model, {0, 0, 0});
        follow->target = &car->transform();
        RunFrames(1);
        const auto [bottom, top] = ScreenSpan(*car);
        EXPECT_LE(top - bottom, 1.0f / 3.0f + 0.01f);
        EXPECT_LT(top, 0.75f) << "the road ahead is above the car";
        Destroy(car);
        follow->target = nullptr;
        RunFrames(1);
    }
}

// A bot that drives through the line from the camera to the player's car, or past the camera
// close enough to fill the screen, is drawn see-through; once clear of it, solid again.
TEST_F(RaceCamera, ACarInTheWayOfTheViewIsSeeThroughUntilItHasPassed) {
    const CarModel model = Catalogue().allCars().front();
    SceneObject* player = Car(model, {0, 0, 0});
    follow->target = &player->transform();
    follow->smoothFollow = false;
    SceneObject* bot = Car(model, {40, 0, 0});
    RunFrames(1);
    const Vector3 eye = camera->transform().position();
    struct Case {
        const char* where;
        Vector3 position;
        bool faded;
    };
    for (const Case& c : {Case{"half way between", Vector3(0, 0, eye.z * 0.5f), true},
                          Case{"around the camera", Vector3(0, eye.y - 0.5f, eye.z), true},
                          Case{"just beside the camera", Vector3(1.6f, eye.y - 1.0f, eye.z + 0.5f), true},
                          Case{"ahead of the player", Vector3(0, 0, 12), false},
                          Case{"in the next lane", Vector3(6, 0, eye.z * 0.5f), false}}) {
        bot->transform().SetPosition(c.position);
        RunFrames(1);
        EXPECT_EQ(AlphaOf(*bot) < 0.5f, c.faded) << c.where;
        EXPECT_EQ(AlphaOf(*player), 1.0f) << "the player's own car is never faded";
    }
}

}  // namespace
