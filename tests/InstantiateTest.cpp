/*
 * Checks what a clone takes from its template: plain values and shared pointers are copied, while
 * a reference to an object within the template is redirected to that object's copy. Body carries a
 * field of each sort, and its Awake records whether the redirected reference was already usable.
 * The tests build a template, clone it with Instantiate and compare the two, first at a world pose
 * and then under a parent.
 */
#include "platform/core/CloneMap.h"
#include "platform/core/Transform.h"
#include "support/EngineTest.h"

#include <memory>

namespace {
struct Paint {
    float r = 0;
};

struct Body : Behaviour<Body> {
    int power = 1;
    std::shared_ptr<Paint> sharedPaint;  // a shared resource stays shared with clones
    Ref<SceneObject> wheel;               // inside the template: remapped
    Ref<SceneObject> world;               // outside the template: copied as it is
    bool awakeSawWheel = false;
    void Awake() override { awakeSawWheel = wheel && wheel->GetComponent<Body>() == nullptr; }
    // Only wheel goes through the map, so world keeps the pointer that was copied with the other
    // fields. A new reference to something inside the template needs its own Remap call, or the
    // clone would go on pointing at the template's object.
    void RemapReferences(const CloneMap& map) override { map.Remap(wheel); }
};
}  // namespace

using Instantiation = EngineTest;

TEST_F(Instantiation, CopiesFieldValuesAndKeepsSharedResourcesShared) {
    Scene& scene = Engine::Get().activeScene();
    SceneObject* outside = SceneObject::Create("track");
    SceneObject* tmpl = scene.CreateTemplate("car");
    SceneObject* wheel = tmpl->CreateChild("FR");
    wheel->transform().SetLocalPosition({1, 0, 2});
    auto* body = tmpl->AddComponent<Body>();
    body->power = 4500;
    body->sharedPaint = std::make_shared<Paint>();
    body->wheel = wheel;
    body->world = outside;

    RunFrames(1);
    EXPECT_FALSE(body->awakeCalled()) << "templates never run";
    EXPECT_EQ(SceneObject::Find("car"), nullptr);

    body->power = 7500;  // the clone takes the template's current values
    SceneObject* clone = Instantiate(*tmpl, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
    auto* cloneBody = clone->GetComponent<Body>();
    ASSERT_NE(cloneBody, nullptr);
    EXPECT_EQ(clone->name, "car(Clone)");
    EXPECT_EQ(cloneBody->power, 7500);
    EXPECT_TRUE(cloneBody->awakeCalled());
    EXPECT_TRUE(cloneBody->awakeSawWheel) << "Awake runs once the whole copy exists";
    EXPECT_EQ(cloneBody->world.get(), outside);
    ASSERT_TRUE(cloneBody->wheel);
    EXPECT_NE(cloneBody->wheel.get(), wheel);
    EXPECT_EQ(&cloneBody->wheel->transform().parent()->sceneObject(), clone);
    // The wheel sits 1 right and 2 ahead; turned 90 degrees, ahead is +x and right is -z.
    const Vector3 p = cloneBody->wheel->transform().position();
    // The clone stands at x 10 and the wheel's 2 ahead becomes +x, giving 12; its 1 right becomes
    // -z, giving 0 - 1 = -1.
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, -1.0f, 1e-4f);

    body->sharedPaint->r = 0.5f;
    EXPECT_EQ(cloneBody->sharedPaint.get(), body->sharedPaint.get());
    EXPECT_FLOAT_EQ(cloneBody->sharedPaint->r, 0.5f);
}

// The parent at (0, 5, 0) plus the template's local (1, 0, 0) puts the clone at x 1, y 5 in the
// world.
TEST_F(Instantiation, UnderAParentKeepsLocalPose) {
    SceneObject* parent = SceneObject::Create("holder");
    parent->transform().SetPosition({0, 5, 0});
    SceneObject* tmpl = Engine::Get().activeScene().CreateTemplate("marker");
    tmpl->transform().SetLocalPosition({1, 0, 0});
    SceneObject* clone = Instantiate(*tmpl, &parent->transform());
    EXPECT_EQ(clone->transform().parent(), &parent->transform());
    EXPECT_NEAR(clone->transform().position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(clone->transform().position().x, 1.0f, 1e-5f);
}
