/*
 * Pins down the conventions other code leans on when it places objects: which way a positive yaw
 * turns, how parent and child poses combine, and what tag lookups return. The tests build objects
 * in the EngineTest fixture and read poses back through Transform.
 */
#include "platform/core/Transform.h"
#include "support/EngineTest.h"

using Transforms = EngineTest;

TEST_F(Transforms, PositiveYawTurnsForwardTowardRight) {
    Transform& t = SceneObject::Create("t")->transform();
    t.SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(t.forward().x, 1.0f, 1e-5f);
    // A yaw of 90 carries forward from +z to +x, so right goes from +x to -z.
    EXPECT_NEAR(t.right().z, -1.0f, 1e-5f);
    t.LookAt(Vector3{0, 0, -5});
    EXPECT_NEAR(t.eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(Transforms, EulerAnglesRoundTripInZeroTo360) {
    struct Case {
        Vector3 euler;
    };
    const Case cases[] = {{{10, 20, 30}}, {{350, 270, 5}}, {{0, 359, 0}}, {{45, 0, 180}}};
    for (const auto& c : cases) {
        const Vector3 back = Quaternion::Euler(c.euler).eulerAngles();
        // Compared as rotations, not as numbers, because different angle triples can describe one
        // orientation.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(c.euler)), 0.01f);
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
}

TEST_F(Transforms, HierarchyComposesAndSiblingOrderChanges) {
    SceneObject* root = SceneObject::Create("root");
    root->transform().SetPosition({1, 0, 0});
    root->transform().SetLocalScale({2, 2, 2});
    SceneObject* a = root->CreateChild("a");
    SceneObject* b = root->CreateChild("b");
    a->transform().SetLocalPosition({0, 0, 1});
    // The root's scale of 2 doubles the child's local z of 1.
    EXPECT_NEAR(a->transform().position().z, 2.0f, 1e-5f);
    a->transform().SetPosition({1, 0, 4});
    // Setting a world pose works back through the parent: 4 / 2 = 2.
    EXPECT_NEAR(a->transform().localPosition().z, 2.0f, 1e-5f);
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(&root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(root->transform().Find("a"), &a->transform());

    a->transform().SetParent(nullptr);
    EXPECT_NEAR(a->transform().position().z, 4.0f, 1e-5f) << "world pose stays";
    EXPECT_EQ(root->transform().childCount(), 1u);
}

TEST_F(Transforms, FindingSkipsInactiveAndKeepsCreationOrder) {
    Engine::Get().activeScene().AddTag("Bot");
    SceneObject* first = SceneObject::Create("bot");
    SceneObject* second = SceneObject::Create("bot");
    SceneObject* hidden = SceneObject::Create("bot");
    for (SceneObject* g : {first, second, hidden}) g->SetTag("Bot");
    // Its tag stays set, so only being inactive can keep it out of the results.
    hidden->SetActive(false);
    EXPECT_EQ(SceneObject::FindSceneObjectsWithTag("Bot"), (std::vector<SceneObject*>{first, second}));
    EXPECT_EQ(SceneObject::FindWithTag("Bot"), first);
    first->SetTag("NoSuchTag");
    EXPECT_EQ(first->tag(), "Bot") << "an unknown tag is refused";
}
