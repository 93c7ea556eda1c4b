/*
 * Photographs each car of the catalogue in a small studio scene and saves the pictures as PNG
 * files. `Run` checks the renderer, the catalogue and the folder first, then loads the studio and
 * gives its camera an oversized render target. For each car `Capture` puts the model into the
 * scene, lets `Aim` place the camera, takes the shot, removes the car and writes the picture after
 * `ScaleDown`. A fault with one car sets the exit code but does not stop the others.
 */
#include "app/capture/CarImageCapture.h"

#include "economy/CarCatalog.h"
#include "economy/PreferenceKeys.h"
#include "garage/CarImages.h"
#include "garage/TransperentScreenshot.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "scenes/CarTemplates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Pixels drawn per written pixel in each direction: a picture of 600 x 390 is drawn at 1200 x 780.
constexpr int kSupersample = 2;
constexpr float kFieldOfView = 28.0f;
// Seen from ahead and to the right, a little from above: the side, the nose and the roof.
const Vector3 kViewFrom = Vector3(1.0f, 0.55f, 1.35f);

// Averages each block of kSupersample² pixels, weighting colour by alpha so the car's edge
// does not darken against the transparent background.
Image ScaleDown(const Image& big) {
    Image small(big.width() / kSupersample, big.height() / kSupersample);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            glm::vec4 sum{0.0f};
            for (int dy = 0; dy < kSupersample; ++dy)
                for (int dx = 0; dx < kSupersample; ++dx) {
                    // Each colour counts as much as its alpha. Two opaque red pixels and two clear
                    // ones give an alpha sum of 510 and a weighted red of 2 * 255 * 255; dividing
                    // by 510 brings back full red, while alpha becomes 510 / 4 = 127.5, rounded on
                    // writing.
                    const glm::vec4 p = glm::vec4(big.At(x * kSupersample + dx, y * kSupersample + dy));
                    sum += glm::vec4(glm::vec3(p) * p.a, p.a);
                }
            const float alpha = sum.a / static_cast<float>(kSupersample * kSupersample);
            // A block that is wholly transparent has no weight to divide by and becomes black with
            // alpha 0.
            const glm::vec3 colour = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            small.Set(x, y, glm::u8vec4(glm::round(glm::vec4(colour, alpha))));
        }
    return small;
}

// Run by the engine when `Run` loads the scene; it makes the main camera that `Run` and `Capture`
// fetch afterwards.
void BuildStudio(Scene&) {
    RenderSettings::fog = false;
    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* lens = camera->AddComponent<Camera>();
    lens->fieldOfView = kFieldOfView;
    lens->clearFlags = CameraClearFlags::SolidColor;
    // Alpha 0: whatever no car covers stays transparent in the picture.
    lens->backgroundColor = Color::clear;
    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().SetEulerAngles({45.0f, -35.0f, 0.0f});
    sun->AddComponent<Light>();
}

// Frames the car so its bounding sphere fills the picture's height.
void Aim(Camera& camera, const CarModel& model) {
    const Vector3& size = model.body.size;
    // The middle of a body that stands on the ground at the origin.
    const Vector3 centre(0.0f, size.y * 0.5f, 0.0f);
    const float radius = size.magnitude() * 0.5f;
    // A sphere just touches the edges of the view at radius / sin(half the angle), here about 4.13
    // radii for 14 degrees. The factor 0.8 moves the camera in to about 3.31 radii, as a car
    // leaves much of its sphere empty.
    const float distance = radius / std::sin(glm::radians(kFieldOfView * 0.5f)) * 0.8f;
    // Normalized, so only the direction of `kViewFrom` matters and the distance comes from the
    // car's size alone.
    camera.transform().SetPosition(centre + kViewFrom.normalized() * distance);
    camera.transform().LookAt(centre);
}

bool Capture(Scene& scene, const CarModel& model, const std::filesystem::path& file) {
    SceneObject* car = Instantiate(*CarTemplates::BuildShowroomCar(scene, model));
    car->SetActive(true);
    Camera& camera = *Camera::main();
    Aim(camera, model);
    const Image shot = TransperentScreenshot::TakeScreenShot();
    // Removed before the shot is looked at, so that on failure too the next car is filmed alone.
    DestroyNow(car);
    if (shot.empty()) return false;
    std::string error;
    if (!ScaleDown(shot).WritePng(file.string(), error)) {
        std::fprintf(stderr, "racer: --capture-car-images: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int CarImageCapture::Run(const std::string& folder) {
    RenderSystem* renderer = Engine::Get().FindSystem<RenderSystem>();
    const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
    if (!renderer || !loaded.catalog) {
        // The renderer is named first: a catalogue error is printed only when there is something
        // to draw with.
        std::fprintf(stderr, "racer: --capture-car-images: %s\n",
                     renderer ? loaded.error.c_str() : "needs --offscreen (or a window) to draw the cars");
        return 1;
    }
    std::error_code made;
    // A folder that already exists is no error, and its other files stay.
    std::filesystem::create_directories(folder, made);
    if (made) {
        std::fprintf(stderr, "racer: --capture-car-images: folder %s cannot be made: %s\n", folder.c_str(),
                     made.message().c_str());
        return 1;
    }
    Engine::Get().RegisterScene(kSceneIndex, "CarImages", BuildStudio);
    // Must come before `Camera::main()` is read, since the scene's builder creates that camera.
    Engine::Get().LoadSceneNow(kSceneIndex);
    Camera& camera = *Camera::main();
    std::string error;
    // The shot has to be `kSupersample` times the final size on each side, because `ScaleDown`
    // divides by it.
    camera.targetTexture = renderer->CreateTarget(kWidth * kSupersample, kHeight * kSupersample, error);
    if (!camera.targetTexture) {
        std::fprintf(stderr, "racer: --capture-car-images: %s\n", error.c_str());
        return 1;
    }

    const std::vector<CarModel> models = loaded.catalog->allCars();
    int exitCode = 0;
    // Only a check: a shop entry without a model makes the run fail, but the models that exist are
    // still filmed.
    for (const char* id : PreferenceKeys::kShopEntries)
        if (std::none_of(models.begin(), models.end(), [&](const CarModel& m) { return m.m_carName == id; })) {
            std::fprintf(stderr, "racer: --capture-car-images: shop id '%s' has no car model in %s\n", id,
                         CarCatalog::DefaultPath().c_str());
            exitCode = 1;
        }
    int written = 0;
    for (const CarModel& model : models) {
        // The id becomes part of a path below, so it is checked before the file name is put
        // together.
        if (!CarImages::IsPlainName(model.m_carName)) {
            std::fprintf(stderr, "racer: --capture-car-images: car id '%s' is not a plain file name; skipped\n",
                         model.m_carName.c_str());
            exitCode = 1;
            continue;
        }
        const std::filesystem::path file = std::filesystem::path(folder) / (model.m_carName + ".png");
        if (Capture(Engine::Get().activeScene(), model, file))
            ++written;
        else
            exitCode = 1;
    }
    std::printf("racer: wrote %d car pictures (%d x %d) to %s\n", written, kWidth, kHeight, folder.c_str());
    return exitCode;
}
