/*
 * Checks which material a mesh renderer uses and what ends up on screen. Clones share the
 * template's material by pointer until material() or materials() gives a renderer its own copy, so
 * the first tests compare pointers and colours without drawing. The drawing tests build a small
 * scene, shoot it through a camera and read pixels back, covering clone colours, which renderers
 * are drawn at all, and which of two coinciding surfaces wins.
 */
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineTest.h"
#include "support/SceneRenderTest.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Makes a separate material on each call, so equal pointers later prove sharing and not just equal
// colours.
std::shared_ptr<Material> Paint(const glm::vec4& color) { return std::make_shared<Material>(Material{color}); }

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

using MeshRendererMaterials = EngineTest;

TEST_F(MeshRendererMaterials, SharedMaterialRecoloursClonesOwnMaterialStaysPrivate) {
    SceneObject* car = Engine::Get().activeScene().CreateTemplate("Car");
    auto* body = car->AddComponent<MeshRenderer>(MeshFactory::Box(glm::vec3(1.0f)), Paint(kGreen));
    auto* first = Instantiate(*car)->GetComponent<MeshRenderer>();
    auto* second = Instantiate(*car)->GetComponent<MeshRenderer>();
    // Instantiate copies the pointers to material and mesh, which is why the recolouring below
    // reaches both clones at once.
    EXPECT_EQ(first->sharedMaterial(), body->sharedMaterial());
    EXPECT_EQ(first->mesh, body->mesh);

    body->sharedMaterial()->color = kRed;
    EXPECT_EQ(first->sharedMaterial()->color, kRed);
    EXPECT_EQ(second->sharedMaterial()->color, kRed);

    // Asking for material() is what makes the copy, before the colour is written; the shared one
    // stays red.
    first->material().color = kBlue;
    EXPECT_EQ(&first->material(), first->sharedMaterial().get()) << "the private copy is made once and then drawn";
    EXPECT_EQ(body->sharedMaterial()->color, kRed);
    EXPECT_EQ(second->sharedMaterial()->color, kRed);

    body->sharedMaterial()->color = kGreen;
    EXPECT_EQ(first->sharedMaterial()->color, kBlue) << "a private copy no longer follows the shared material";
    EXPECT_EQ(second->sharedMaterial()->color, kGreen);

    // A clone of a recoloured car starts on that car's copy, and takes a copy of its own on first use.
    auto* third = Instantiate(first->sceneObject())->GetComponent<MeshRenderer>();
    EXPECT_EQ(third->sharedMaterial(), first->sharedMaterial());
    // This write must land in a new copy: the third renderer still points at the first one's
    // material, which would otherwise turn green.
    third->material().color = kGreen;
    EXPECT_EQ(first->sharedMaterial()->color, kBlue);
}

TEST_F(MeshRendererMaterials, MaterialListCopiesEveryEntryOnceAndKeepsTheBodyPaintFirst) {
    auto* renderer = SceneObject::Create("Car")->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    const auto paint = Paint(kRed);
    const auto glass = Paint(kBlue);
    renderer->SetSharedMaterials({paint, glass});
    EXPECT_EQ(renderer->sharedMaterial(), paint);

    const auto own = renderer->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], paint);
    EXPECT_NE(own[1], glass);
    // The copy takes over the values of its source, so asking for it does not change the look.
    EXPECT_EQ(own[0]->color, kRed);
    // A second call returns the same pointers; fresh copies each time would lose changes made
    // through the first list.
    EXPECT_EQ(renderer->materials(), own);

    renderer->SetSharedMaterial(paint);
    EXPECT_NE(&renderer->material(), paint.get()) << "a material set again is shared again until copied";
}

TEST_F(MeshRendererMaterials, OwnMaterialOfARendererWithoutOneIsANewDefault) {
    auto* renderer = SceneObject::Create("Sign")->AddComponent<MeshRenderer>();
    // With nothing to copy, a default material is made and also stored, so the colour set here is
    // visible through sharedMaterial().
    renderer->material().color = kRed;
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->color, kRed);
}

class MeshRendererDrawing : public SceneRenderTest {};

TEST_F(MeshRendererDrawing, ClonesShowTheSharedColourUnlessRecolouredOnTheirOwn) {
    const Camera* camera = FilmingCamera({0.0f, 0.0f, -10.0f});
    SceneObject* sun = SceneObject::Create("Sun");
    // Turns the light along the view direction, so the faces turned to the camera are lit.
    sun->transform().LookAt(Vector3::forward);
    sun->AddComponent<Light>();
    SceneObject* car = Engine::Get().activeScene().CreateTemplate("Car");
    auto* body = car->AddComponent<MeshRenderer>(MeshFactory::Box(glm::vec3(2.0f)), Paint(kGreen));
    Instantiate(*car, Vector3(-2.0f, 0.0f, 0.0f), Quaternion::identity);
    SceneObject* right = Instantiate(*car, Vector3(2.0f, 0.0f, 0.0f), Quaternion::identity);

    body->sharedMaterial()->color = kRed;
    // Copied while the shared colour is already red, then overwritten with blue, so red must be
    // low at the right sample.
    right->GetComponent<MeshRenderer>()->material().color = kBlue;
    const Image image = Shoot(*camera);
    // The boxes stand at x = -2 and x = 2, so they are sampled a quarter and three quarters across
    // the image. The limits of 200 and 50 leave room for shading.
    EXPECT_GT(image.At(kSize / 4, kSize / 2).r, 200);
    EXPECT_LT(image.At(kSize / 4, kSize / 2).g, 50);
    EXPECT_GT(image.At(kSize * 3 / 4, kSize / 2).b, 200);
    EXPECT_LT(image.At(kSize * 3 / 4, kSize / 2).r, 50);
}

TEST_F(MeshRendererDrawing, OnlyEnabledRenderersOnActiveObjectsWithAMeshAreDrawn) {
    struct Case {
        const char* name;
        void (*change)(MeshRenderer&);
        bool drawn;
    };
    // A renderer without a mesh has nothing to draw, but one with an empty material list still is
    // drawn.
    const Case cases[] = {
        {"as made", [](MeshRenderer&) {}, true},
        {"renderer disabled", [](MeshRenderer& r) { r.SetEnabled(false); }, false},
        {"object inactive", [](MeshRenderer& r) { r.sceneObject().SetActive(false); }, false},
        {"no mesh", [](MeshRenderer& r) { r.mesh = nullptr; }, false},
        {"no material", [](MeshRenderer& r) { r.SetSharedMaterials({}); }, true},
    };
    const Camera* camera = FilmingCamera({0.0f, 0.0f, -6.0f});
    for (const Case& c : cases) {
        MeshRenderer* cube = Cube(Vector3::zero, Color::red);
        c.change(*cube);
        EXPECT_EQ(CountCovered(Shoot(*camera)) > 0, c.drawn) << c.name;
        // Removed before the next row, or this cube would still cover pixels and hide a row that
        // should draw nothing.
        DestroyNow(&cube->sceneObject());
    }
}

// Two boxes in the same place are a tie at every pixel: the one whose material was made first
// is drawn first and keeps the pixels, even when its material sits higher in memory.
TEST_F(MeshRendererDrawing, SurfacesAtTheSameDepthComeOutInTheOrderTheirMaterialsWereMade) {
    const Camera* camera = FilmingCamera({0.0f, 0.0f, -10.0f});
    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform().LookAt(Vector3::forward);
    sun->AddComponent<Light>();
    const std::shared_ptr<Mesh> box = MeshFactory::Box(glm::vec3(2.0f));
    for (const bool firstMadeLowInMemory : {true, false}) {
        SCOPED_TRACE(firstMadeLowInMemory ? "first made low in memory" : "first made high in memory");
        // Both materials live in one array, so the index fixes which has the lower address, while
        // the order of the emplace calls fixes which was made first. The two rounds swap the
        // addresses and keep the making order.
        auto slots = std::make_shared<std::array<std::optional<Material>, 2>>();
        std::optional<Material>& first = (*slots)[firstMadeLowInMemory ? 0 : 1];
        std::optional<Material>& second = (*slots)[firstMadeLowInMemory ? 1 : 0];
        first.emplace(Material{kRed});
        second.emplace(Material{kGreen});
        std::vector<SceneObject*> boxes;
        // The box with the second material is created first, so drawing in object order would let
        // green win the tie.
        for (std::optional<Material>* slot : {&second, &first}) {
            boxes.push_back(SceneObject::Create("Box"));
            // The aliasing constructor points at one material but shares ownership of the whole
            // array, so the array lives as long as a renderer holds either entry.
            boxes.back()->AddComponent<MeshRenderer>(box, std::shared_ptr<Material>(slots, &**slot));
        }
        const Image image = Shoot(*camera);
        EXPECT_GT(image.At(kSize / 2, kSize / 2).r, 200);
        EXPECT_LT(image.At(kSize / 2, kSize / 2).g, 50);
        // Red boxes left over from the first round would tie with the second round's and could
        // hide a wrong order there.
        for (SceneObject* object : boxes) DestroyNow(object);
    }
}
