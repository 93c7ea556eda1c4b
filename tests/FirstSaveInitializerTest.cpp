/*
 * Runs the start-up scene against a throwaway data folder and checks what it leaves behind:
 * power-up stock in the preferences, the text of Save.txt and the active scene. The fixture
 * registers scene 0 with a builder that is looked up on every load, so a test can alter the car
 * list or the whole scene between two starts. StartGame loads that scene and runs one frame, which
 * ends in scene 17. Preferences and save file persist across starts within one test, which is how
 * first and later starts are told apart.
 */
#include "economy/CarCatalog.h"
#include "economy/CarStats.h"
#include "economy/FirstSaveInitializer.h"
#include "economy/SaveManager.h"
#include "economy/SaveStateJson.h"
#include "scenes/StartupScene.h"
#include "platform/app/Application.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/Preferences.h"
#include "support/EngineTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using SaveManger::CarSaveStats;
using SaveManger::SaveManager;
using SaveManger::SaveState;
using SaveManger::SaveStateJson;

// Blue is the second colour in the list, so current colour and first colour differ. Torque is the
// only figure the callers vary besides the name.
CarModel Model(const std::string& name, float torque) {
    CarModel model;
    model.m_carName = name;
    model.m_carColors = {Color::red, Color::blue};
    model.m_currentCarColor = Color::blue;
    model.m_engineTorque = torque;
    return model;
}

class FirstSaveInitializerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp overwrites the six X characters in place, which is why it gets the string's own
        // buffer and folder_ holds the real path afterwards.
        folder_ = testing::TempDir() + "racer-firstrun-XXXXXX";
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        ASSERT_TRUE(Application::SetDataFolder(folder_));
        Preferences::Open(folder_ + "/prefs.json");
        // The lambda calls whatever build_ holds at load time, not what it held here. Reassigning
        // build_ before StartGame therefore changes the next scene without registering it again.
        Engine::Get().RegisterScene(0, "Startup", [this](Scene&) { build_(); });
        Engine::Get().RegisterScene(17, "LoadLevel", [](Scene&) {});
    }
    void TearDown() override {
        // The folder is removed last, after the engine is torn down and the preferences are
        // closed, so that nothing still using its files outlives them.
        EngineTest::TearDown();
        Preferences::Close();
        Application::ResetForTests();
        std::filesystem::remove_all(folder_);
    }

    // A start-up scene holding `models_` as its car list.
    void BuildWithModels() {
        // Both fields are filled in before the builder returns. The first test expects the save to
        // exist straight after the load, so they cannot be left for a later frame.
        auto* initializer = SceneObject::Create("FirstSaveInitializer")->AddComponent<FirstSaveInitializer>();
        initializer->manager = SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
        initializer->cars = CarCatalog{models_, {}}.CreateModels(*SceneObject::Create("Cars"));
    }

    // One start of the game: the start-up scene and its first frame.
    void StartGame() {
        Engine::Get().LoadSceneNow(0);
        RunFrames(1);
    }

    // Gives an empty string when Save.txt does not exist, so a missing save fails a text
    // comparison instead of stopping the test.
    std::string SaveText() const {
        std::ifstream in(folder_ + "/Save.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static SaveState Read() { return SaveManager().ReadSaveFromJson(); }
    static void SetStock(int count) {
        for (const char* key : {"Nitro", "Rocket", "Shield"}) Preferences::SetInt(key, count);
    }
    // The fallback of -1 keeps a missing key apart from a stock that is spent down to 0.
    static void ExpectStock(int count) {
        for (const char* key : {"Nitro", "Rocket", "Shield"}) EXPECT_EQ(Preferences::GetInt(key, -1), count) << key;
    }

    std::string folder_;
    // Order matters: the first model is the one a new save lists as bought and current. Tests that
    // append a model rely on it landing at index 2.
    std::vector<CarModel> models_{Model("sport_1", 4500.0f), Model("van_1", 5500.0f)};
    std::function<void()> build_ = [this] { BuildWithModels(); };
};

TEST_F(FirstSaveInitializerTest, TheFirstStartGivesPowerUpsCreatesTheSaveAndMovesOn) {
    Engine::Get().LoadSceneNow(0);
    // The save exists as soon as the scene does, before any frame.
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/Save.txt"));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    RunFrames(1);

    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 17);
    ExpectStock(1);
    // The two keys differ only in the case of one letter and are separate entries. A first start
    // sets both.
    EXPECT_EQ(Preferences::GetInt("FirstStart"), 1);
    EXPECT_EQ(Preferences::GetInt("firstStart"), 1);

    // Fields not set here stay at the SaveState defaults. Since whole texts are compared, a field
    // written with another value would fail the test too.
    SaveState expected;
    expected.currentCarName = "sport_1";
    expected.m_boughtCars = {"sport_1"};
    expected.m_carsStats = {models_[0].ToSaveStats(), models_[1].ToSaveStats()};
    EXPECT_EQ(SaveText(), SaveStateJson::Write(expected));
}

TEST_F(FirstSaveInitializerTest, ALaterStartKeepsSpentStockAndTheSaveFile) {
    StartGame();
    // Zero is the telling value: a second hand-out would bring the stock back to 1.
    SetStock(0);
    const std::string saved = SaveText();

    StartGame();
    ExpectStock(0);
    EXPECT_EQ(SaveText(), saved);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 17);
}

TEST_F(FirstSaveInitializerTest, ACarModelNewToTheGameOnlyAddsItsOwnEntry) {
    StartGame();
    const SaveManager manager;
    // The sport_1 entry and the progress figures are moved away from what a first start writes, so
    // that a start which rebuilt the save would show up as a difference.
    manager.SaveData(nullptr, "sport_1", CarSaveStats("sport_1", Color::green, 1.5f, 5250.0f, 161.0f), 20);
    manager.SaveData(4, 120, 4, true);
    const SaveState played = Read();

    // The list grows from two models to three. The new entry must come after the two already
    // saved, which keep their played values.
    models_.push_back(Model("car11", 9000.0f));
    StartGame();
    SaveState expected = played;
    expected.m_carsStats.push_back(models_[2].ToSaveStats());
    EXPECT_EQ(SaveText(), SaveStateJson::Write(expected));
}

TEST_F(FirstSaveInitializerTest, ClearedPreferencesGiveThePowerUpsAgainAndKeepTheSave) {
    StartGame();
    SaveManager().SaveData(6, 500, 6, false);
    const std::string saved = SaveText();
    // Wipes the stock and both start keys, while Save.txt stays in the folder.
    Preferences::DeleteAll();

    StartGame();
    ExpectStock(1);
    EXPECT_EQ(Preferences::GetInt("FirstStart"), 1);
    // This key goes with creating the save, not with giving the power-ups: the save was already
    // there, so it stays absent although "FirstStart" is set again.
    EXPECT_FALSE(Preferences::HasKey("firstStart"));
    EXPECT_EQ(SaveText(), saved);
}

TEST_F(FirstSaveInitializerTest, TheShippedStartupSceneListsEveryCatalogueCar) {
    // Swaps the fixture's small scene for the one the game uses. It must happen before StartGame,
    // which loads it.
    build_ = [] { StartupScene::Build(SceneManager::GetActiveScene()); };
    StartGame();

    const CarCatalogResult catalogue = CarCatalog::Load(CarCatalog::DefaultPath());
    ASSERT_TRUE(catalogue.catalog) << catalogue.error;
    const SaveState save = Read();
    // Compared as a vector, so the saved entries must match the catalogue in order as well as in
    // content.
    std::vector<CarSaveStats> expected;
    for (const CarModel& model : catalogue.catalog->allCars()) expected.push_back(model.ToSaveStats());
    EXPECT_EQ(save.m_carsStats, expected);
    EXPECT_EQ(save.currentCarName, "sport_1");
    EXPECT_EQ(save.m_boughtCars, (std::vector<std::string>{"sport_1"}));
    EXPECT_EQ(save.m_money, 100);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 17);
}

TEST_F(FirstSaveInitializerTest, AStartupSceneMissingItsPartsIsReportedAndTheGameGoesOn) {
    struct Case {
        const char* fault;
        std::function<void(FirstSaveInitializer&)> spoil;
        const char* logged;
    };
    // Two models give cars[0] and cars[1], so a null pushed at the end is reported as cars[2].
    // Inserting at the front instead makes the bare object cars[0] and moves the real cars up by
    // one.
    const Case cases[] = {
        {"no manager", [](FirstSaveInitializer& f) { f.manager = nullptr; }, "manager is not set"},
        {"no cars", [](FirstSaveInitializer& f) { f.cars.clear(); }, "cars[0] must be the starting car model"},
        {"first car without stats",
         [](FirstSaveInitializer& f) { f.cars.insert(f.cars.begin(), SceneObject::Create("bare")); },
         "cars[0] must be the starting car model"},
        {"a later car destroyed", [](FirstSaveInitializer& f) { f.cars.push_back(nullptr); },
         "cars[2] is not a car model with CarStats"},
    };
    // The four starts share one data folder and one preferences file, so only the first finds them
    // empty. The stock must read 1 after each of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The damage is done after the complete scene is put together but still inside the
        // builder, so the initializer meets it on its first run. The reference to c is used only
        // by the StartGame call of the same pass.
        build_ = [this, &c] {
            BuildWithModels();
            c.spoil(*FindComponent<FirstSaveInitializer>());
        };
        LogCapture log;
        StartGame();
        EXPECT_TRUE(log.AnyLineContains(c.logged));
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 17);
        ExpectStock(1);
    }
}

}  // namespace
