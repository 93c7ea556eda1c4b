/*
 * Clones templates and reports handles in a clone that still point into the template it came from.
 * The first test plants such handles in a small component to prove the audit can see them; the
 * second loads two game scenes and expects no findings from their templates. The fixture gives
 * each test its own data folder and preferences file.
 */
#include "ads/AdsServiceProvider.h"
#include "platform/app/Application.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/storage/Preferences.h"
#include "race/GameConstants.h"
#include "scenes/SceneList.h"
#include "support/CloneAudit.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
struct Wheel : Behaviour<Wheel> {};

// Two references into its own object, one of them left off its remap list on purpose.
struct HalfRemapped : Behaviour<HalfRemapped> {
    Ref<Wheel> remapped;
    Ref<Wheel> leftOff;
    std::vector<Ref<Wheel>> spares;
    // Hands over one handle only, so after cloning leftOff and the elements of spares still point
    // at the template's wheel.
    void RemapReferences(const CloneMap& map) override { map.Remap(remapped); }
};

class CloneReferences : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir_ = UniqueTempDir("racer-clones");
        Application::SetDataFolder(dataDir_.string());
        Preferences::Open((dataDir_ / "prefs.json").string());
        AdsServiceProvider::Reset();
    }
    // The engine goes down while preferences are still open, and the folder is deleted last, once
    // the file in it has been closed.
    void TearDown() override {
        AdsServiceProvider::Reset();
        EngineTest::TearDown();
        Preferences::Close();
        Application::ResetForTests();
        std::filesystem::remove_all(dataDir_);
    }

    // Every template of the loaded scenes, cloned and read before any of its clones runs.
    static std::vector<std::string> AuditEveryTemplate() {
        // Gathered before any cloning, because Instantiate could change the object lists these
        // loops walk.
        std::vector<SceneObject*> templates;
        for (Scene* scene : Engine::Get().loadedScenes())
            for (const auto& object : scene->objects()) {
                const Transform* parent = object->transform().parent();
                // A template directly under another template is skipped: cloning the parent brings
                // it along, and its findings would be counted twice.
                if (object->isTemplate() && !(parent && parent->sceneObject().isTemplate()))
                    templates.push_back(object.get());
            }
        // With no templates the findings would be empty too, and the caller would pass without
        // having checked anything.
        EXPECT_FALSE(templates.empty());
        std::vector<std::string> findings;
        Engine::LifecycleBatch batch;
        for (SceneObject* original : templates) {
            SceneObject* clone = Instantiate(*original);
            for (std::string& finding : CloneAudit::ReferencesIntoTemplate(*original, *clone))
                findings.push_back(std::move(finding));
            DestroyNow(clone);
        }
        return findings;
    }

    std::filesystem::path dataDir_;
};
}  // namespace

TEST_F(CloneReferences, TheAuditFindsAReferenceLeftOffTheRemap) {
    SceneObject* tmpl = Engine::Get().activeScene().CreateTemplate("car");
    auto* wheel = tmpl->CreateChild("FR")->AddComponent<Wheel>();
    auto* car = tmpl->AddComponent<HalfRemapped>();
    car->remapped = wheel;
    car->leftOff = wheel;
    car->spares = {wheel, wheel};

    SceneObject* clone = Instantiate(*tmpl);
    const std::vector<std::string> found = CloneAudit::ReferencesIntoTemplate(*tmpl, *clone);
    // leftOff counts once. The two spares lie in the vector's heap block, so they count only where
    // the audit can read such blocks: 3 findings there, otherwise 1.
    const size_t expected = 1 + (kHeldBlocksRead ? 2 : 0);
    ASSERT_EQ(found.size(), expected) << ::testing::PrintToString(found);
    // The component's own field is expected first, ahead of anything found in heap blocks.
    EXPECT_NE(found[0].find("HalfRemapped): field at byte "), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("points at the template's car/FR ("), std::string::npos) << found[0];
}

TEST_F(CloneReferences, NoTemplateOfTheGameLeavesAReferenceInItsClone) {
    RegisterScenes();
    for (const int scene : {SceneIndex::kFirstLevel, SceneIndex::kGarage}) {
        Engine::Get().LoadSceneNow(scene);
        RunFrames(1);
        const std::vector<std::string> findings = AuditEveryTemplate();
        EXPECT_TRUE(findings.empty()) << "scene " << scene << ":\n" << ::testing::PrintToString(findings);
    }
}
