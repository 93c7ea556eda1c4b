/*
 * Checks which camera counts as the main one, how render components behave with no graphics
 * device, and which pixels a camera draws. The CameraData tests look only at engine state, while
 * the CameraRendering tests shoot an image and compare channel values or covered area. Both groups
 * work on engine-wide state such as the scene and RenderSettings, so the order in which objects
 * are created matters.
 */
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTarget.h"
#include "support/EngineTest.h"
#include "support/SceneRenderTest.h"

#include <cmath>

namespace {

SceneObject* TaggedCamera(const char* name, bool enabled = true) {
    SceneObject* object = SceneObject::Create(name);
    object->SetTag("MainCamera");
    object->AddComponent<Camera>()->SetEnabled(enabled);
    return object;
}

}  // namespace

using CameraData = EngineTest;

TEST_F(CameraData, MainIsTheFirstEnabledCameraTaggedMainCameraOnAnActiveObject) {
    // Each camera made before Race fails exactly one condition: the tag, the enabled component or
    // the active object. A lookup that skipped one of these checks would return an earlier object.
    SceneObject::Create("Untagged")->AddComponent<Camera>();
    TaggedCamera("Disabled", false);
    TaggedCamera("Inactive")->SetActive(false);
    SceneObject* race = TaggedCamera("Race");
    TaggedCamera("Later");

    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(&Camera::main()->sceneObject(), race);
    // Taking out the winner by its component and the next one by its object shows that both
    // switches are followed after a first answer was given.
    race->GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(Camera::main()->sceneObject().name, "Later");
    SceneObject::Find("Later")->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// The answer is kept between changes; each kind of change must be seen at once.
TEST_F(CameraData, MainFollowsTagsNewCamerasAndDestruction) {
    SceneObject* first = TaggedCamera("First");
    EXPECT_EQ(&Camera::main()->sceneObject(), first);
    first->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    SceneObject* second = TaggedCamera("Second");
    EXPECT_EQ(&Camera::main()->sceneObject(), second);
    // First was created before Second, so it leads again once it has its tag back; when a tag was
    // set does not count.
    first->SetTag("MainCamera");
    EXPECT_EQ(&Camera::main()->sceneObject(), first) << "the first in scene order again";
    Engine::Get().DestroyNow(first);
    EXPECT_EQ(&Camera::main()->sceneObject(), second);
    // No frame runs between this call and the check, so the lookup has to pass over a component
    // that is still waiting to be destroyed.
    Engine::Get().Destroy(second->GetComponent<Camera>());
    EXPECT_EQ(Camera::main(), nullptr) << "a camera on its way out is not the main one";
    second->AddComponent<Camera>();
    EXPECT_EQ(&Camera::main()->sceneObject(), second);
    RunFrames(1);
    // An answer kept past the reset would point to a camera of the emptied scene.
    Engine::Get().Reset();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraData, WithoutADeviceRenderComponentsAreDataAndFramesRun) {
    Camera* camera = TaggedCamera("Main Camera")->GetComponent<Camera>();
    camera->fieldOfView = 75.0f;
    auto* cube = SceneObject::Create("Cube")->AddComponent<MeshRenderer>(MeshFactory::Box(glm::vec3(1.0f)),
                                                                        std::make_shared<Material>());
    SceneObject::Create("Sun")->AddComponent<Light>();
    auto* sparks = SceneObject::Create("Sparks")->AddComponent<ParticleSystem>();
    sparks->emission.rateOverTime = 60.0f;

    RunFrames(60);
    EXPECT_FALSE(camera->Render());
    EXPECT_EQ(camera->pixelWidth(), Screen::width);
    EXPECT_EQ(camera->pixelHeight(), Screen::height);
    EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(Screen::width) / static_cast<float>(Screen::height));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75.0f);
    cube->material().color = {1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_TRUE(sparks->isPlaying());
    // At 60 particles a second, 60 frames that add up to one second give about 60; the tolerance
    // of 1 allows for rounding over the frames.
    EXPECT_NEAR(sparks->particleCount(), 60, 1);
}

class CameraRendering : public SceneRenderTest {
protected:
    static void AddSun(const Vector3& direction) {
        SceneObject* sun = SceneObject::Create("Sun");
        // No position is set, so the point given to LookAt doubles as the direction the light
        // shines in.
        sun->transform().LookAt(direction);
        sun->AddComponent<Light>();
    }
};

TEST_F(CameraRendering, RedCubeOnATransparentClearColourKeepsTheBackgroundTransparent) {
    Camera* camera = FilmingCamera({0.0f, 0.0f, -6.0f});
    AddSun(Vector3::forward);
    Cube(Vector3::zero, Color::red);
    EXPECT_EQ(camera->pixelWidth(), kSize);
    EXPECT_EQ(camera->pixelHeight(), kSize);

    const Image image = Shoot(*camera);
    // The cube fills the centre and the corners show only background. Colour gets bounds because
    // shading varies it, while alpha must be exact.
    const glm::u8vec4 centre = image.At(kSize / 2, kSize / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 30);
    EXPECT_LT(centre.b, 30);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(image.At(0, 0).a, 0);
    EXPECT_EQ(image.At(kSize - 1, kSize - 1).a, 0);
}

TEST_F(CameraRendering, SkyboxCamerasClearWithTheSceneSkyColour) {
    Camera* camera = FilmingCamera({0.0f, 0.0f, -6.0f});
    camera->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::skyColor = {0.0f, 1.0f, 0.0f, 1.0f};
    EXPECT_EQ(Shoot(*camera).At(0, 0), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(CameraRendering, WiderFieldOfViewShowsTheCubeSmaller) {
    Camera* camera = FilmingCamera({0.0f, 0.0f, -6.0f});
    Cube(Vector3::zero, Color::red);
    camera->fieldOfView = 30.0f;
    const int narrow = CountCovered(Shoot(*camera));
    camera->fieldOfView = 90.0f;
    const int wide = CountCovered(Shoot(*camera));
    // Covered area goes with 1 / tan(fov / 2) squared: about 14 times smaller.
    EXPECT_GT(narrow, wide * 8);
    // A wide shot that missed the cube would count 0 and still pass the ratio above.
    EXPECT_GT(wide, 0);
}

TEST_F(CameraRendering, SunAmbientAndFogShadeTheCubeFront) {
    struct Case {
        const char* name;
        Vector3 sunDirection;
        bool fog;
        glm::u8vec4 lowest;
        glm::u8vec4 highest;
    };
    const Case cases[] = {
        {"sun behind the camera lights the front", Vector3::forward, false, {230, 0, 0, 255}, {255, 10, 10, 255}},
        {"sun behind the cube leaves only ambient", Vector3::back, false, {40, 0, 0, 255}, {80, 10, 10, 255}},
        {"fog past the cube covers it", Vector3::forward, true, {0, 0, 230, 255}, {10, 10, 255, 255}},
    };
    for (const Case& c : cases) {
        // The reset keeps the cube and sun of one case out of the next picture; the render system
        // is then added again on the same device.
        Engine::Get().Reset();
        Engine::Get().AddSystem(std::make_unique<RenderSystem>(*device_));
        // An ambient of 0.25 on pure red gives about 0.25 * 255 = 64, inside the 40 to 80 expected
        // when the sun is behind the cube.
        RenderSettings::ambientLight = {0.25f, 0.25f, 0.25f, 1.0f};
        RenderSettings::fog = c.fog;
        RenderSettings::fogColor = Color::blue;
        RenderSettings::fogStartDistance = 1.0f;
        // The camera is 6 units from the cube's centre, well past the fog's end at 2, so with fog
        // on only the blue is left.
        RenderSettings::fogEndDistance = 2.0f;
        Camera* camera = FilmingCamera({0.0f, 0.0f, -6.0f});
        AddSun(c.sunDirection);
        Cube(Vector3::zero, Color::red);
        const glm::u8vec4 centre = Shoot(*camera).At(kSize / 2, kSize / 2);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_GE(centre[channel], c.lowest[channel]) << c.name << ", channel " << channel;
            EXPECT_LE(centre[channel], c.highest[channel]) << c.name << ", channel " << channel;
        }
    }
}

TEST_F(CameraRendering, LoadingAnotherSceneRestoresTheDefaultLook) {
    // The second scene's builder is empty, so fog can only be switched off by the load itself.
    Engine::Get().RegisterScene(0, "Foggy", [](Scene&) { RenderSettings::fog = true; });
    Engine::Get().RegisterScene(1, "Plain", [](Scene&) {});
    Engine::Get().LoadSceneNow(0);
    EXPECT_TRUE(RenderSettings::fog);
    Engine::Get().LoadSceneNow(1);
    EXPECT_FALSE(RenderSettings::fog);
}
