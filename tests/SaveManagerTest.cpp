/*
 * Checks how the player's save is written, read, repaired and protected against failed writes.
 * Each test works in a temporary folder of its own, where the fixture points the application
 * before it creates the SaveManager. Most tests put a text in Save.txt, call SaveData or
 * ReadSaveFromJson, and compare the whole file with a SaveState written by SaveStateJson, so a
 * change to an unrelated member shows as well. Damage comes in two degrees: a bad member falls
 * back alone and the file stays until the next save, while a file unreadable as a whole is set
 * aside by the read itself.
 */
#include "economy/CarCatalog.h"
#include "economy/SaveManager.h"
#include "economy/SaveStateJson.h"
#include "platform/app/Application.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/File.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StorageStatus.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using SaveManger::CarSaveStats;
using SaveManger::SaveManager;
using SaveManger::SaveState;
using SaveManger::SaveStateJson;

// An entry inside its model's tuning range, which every read brings saved stats into.
CarSaveStats Entry(const std::string& name, std::optional<float> torque = std::nullopt) {
    // Loaded once, at the first call, and shared by all later ones.
    static const CarCatalogResult catalogue = CarCatalog::Load(CarCatalog::DefaultPath());
    // A name that the catalogue does not list leaves the model at its own defaults.
    CarModel model;
    for (const CarModel& known : catalogue.catalog->allCars())
        if (known.m_carName == name) model = known;
    // For sport_1 this gives a stiffness of 1.25, a torque of 4500 and a top speed of 155, the
    // numbers that the damage cases below search for in the text.
    return CarSaveStats(name, Color{0.1f, 0.2f, 0.3f, 1.0f}, model.m_minWheelStiffness + 0.25f,
                        torque.value_or(model.m_minEngineTorque), model.m_minTopSpeed + 5.0f);
}

// A save a player might have after a few levels.
SaveState Played() {
    SaveState state;
    state.uniqueCars = {"car12"};
    state.currentCarName = "van_1";
    state.lvlCount = 7;
    state.lvlIndex = 7;
    state.m_money = 450;
    // sport_1 has to stay first: the damage cases replace the first match in the text and expect
    // the change in entry 0.
    state.m_carsStats = {Entry("sport_1"), Entry("van_1", 6000.0f), Entry("suv_1")};
    state.m_boughtCars = {"sport_1", "van_1"};
    return state;
}

// Gives each test an empty data folder with its own preferences and one SaveManager. The tests
// drive the manager directly and check the files it leaves.
class SaveManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp overwrites the six X characters in place, so folder_ holds the real name
        // afterwards.
        folder_ = testing::TempDir() + "racer-save-XXXXXX";
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        // The folder is set before the manager exists, so the manager has no chance to touch
        // another save.
        ASSERT_TRUE(Application::SetDataFolder(folder_));
        Preferences::Open(folder_ + "/prefs.json");
        manager_ = SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    }
    void TearDown() override {
        // A test that stops at a failed assertion may leave its rename hook set, which would make
        // the saves of later tests fail.
        File::SetRenameHookForTests({});
        EngineTest::TearDown();
        Preferences::Close();
        Application::ResetForTests();
        // The folder goes last, after the engine and the preferences have let go of the files in
        // it.
        std::filesystem::remove_all(folder_);
    }

    std::string SavePath() const { return folder_ + "/Save.txt"; }
    // Returns the bytes as they are on disk, past the SaveManager. A file that cannot be opened
    // gives an empty string.
    std::string SaveText() const {
        std::ifstream in(SavePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the old content. The stream is a temporary, so the text is flushed and the file
    // closed before the next statement reads it.
    void WriteSave(const std::string& text) const { std::ofstream(SavePath()) << text; }
    // Lists whatever the code under test leaves beside the save and the preferences, such as
    // copies set aside or temporary files. Most tests expect this to be empty.
    std::vector<std::filesystem::path> OtherFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            if (entry.path().filename() != "Save.txt" && entry.path().filename() != "prefs.json")
                files.push_back(entry.path());
        return files;
    }
    // The one file kept aside beside the save, and what it holds.
    std::pair<std::filesystem::path, std::string> OnlyKeptFile() const {
        const auto kept = OtherFiles();
        EXPECT_EQ(kept.size(), 1u);
        // An ASSERT cannot be used in a function that returns a value, so this return keeps an
        // unexpected count from indexing an empty list.
        if (kept.size() != 1) return {};
        // A search backwards from position 0 can match only at the start, which makes this a test
        // for the prefix.
        EXPECT_EQ(kept[0].filename().string().rfind("Save.txt.corrupt-", 0), 0u) << kept[0];
        std::ifstream in(kept[0]);
        std::stringstream text;
        text << in.rdbuf();
        return {kept[0], text.str()};
    }
    // What a save written anew holds: the shipped catalogue, its first car owned.
    static SaveState CatalogueDefaults() {
        const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
        EXPECT_TRUE(loaded.catalog) << loaded.error;
        // Money 100, level count 1 and level index 1 are not set here, as they are the defaults of
        // SaveState itself.
        SaveState state;
        for (const CarModel& model : loaded.catalog->allCars()) state.m_carsStats.push_back(model.ToSaveStats());
        state.currentCarName = "sport_1";
        state.m_boughtCars = {"sport_1"};
        return state;
    }
    SceneObject& Car(const std::string& name) { return *SceneObject::Create(name); }

    // Each case damages one member of the played save's text; reading it gives the played
    // save with only that member changed, names the file and the member in the log, and
    // writes nothing.
    struct Damage {
        const char* from;  // a member of the played save's text...
        std::string to;    // ...damaged like this
        std::function<void(SaveState&)> expected;
        const char* logged;  // the member's line; empty: nothing is lost
    };
    // wholeTextDamaged says whether the edits also break the file as JSON, in which case one more
    // log line about the whole file is expected. The cases run one after another on the same
    // manager, and each writes its own text first.
    void ExpectEachCostsOnlyItsMember(bool wholeTextDamaged, const std::vector<Damage>& cases) {
        const std::string played = SaveStateJson::Write(Played());
        for (const Damage& c : cases) {
            SCOPED_TRACE(c.to);
            std::string text = played;
            const size_t at = text.find(c.from);
            // Stops a case whose text no longer occurs in what the writer produces; otherwise it
            // would test an undamaged save.
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::strlen(c.from), c.to);
            WriteSave(text);
            SaveState expected = Played();
            c.expected(expected);

            // Capturing starts here, for each case anew, so the line counts below cover this one
            // read.
            LogCapture log;
            const SaveState read = manager_->ReadSaveFromJson();
            // Comparing the written form checks all the members at once, including those the case
            // does not name.
            EXPECT_EQ(SaveStateJson::Write(read), SaveStateJson::Write(expected));
            EXPECT_EQ(SaveText(), text) << "reading alone writes nothing";
            EXPECT_TRUE(OtherFiles().empty());
            EXPECT_EQ(log.AnyLineContains(SavePath() + ": not valid JSON as a whole"), wholeTextDamaged);
            if (*c.logged) {
                EXPECT_TRUE(log.AnyLineContains(SavePath() + ": " + c.logged));
            } else {
                // With no loss to report, the log holds just the line about the whole text, or
                // nothing at all if the text is still valid JSON.
                EXPECT_EQ(log.lines().size(), wholeTextDamaged ? 1u : 0u);
            }
        }
    }

    std::string folder_;
    // Belongs to the scene object made in SetUp, so the fixture does not delete it.
    SaveManager* manager_ = nullptr;
};

// Fixes the exact bytes of the format: the order of members, no spaces, and whole floats written
// with a decimal point, such as 4500.0. The other tests compare against the writer's output, so
// this is where a change of format shows.
TEST_F(SaveManagerTest, TheFileIsCompactJsonInDeclarationOrder) {
    EXPECT_EQ(SaveStateJson::Write(SaveState{}),
              R"({"reversed":false,"uniqueCars":[],"currentCarName":"","lvlCount":1,"lvlIndex":1,"m_money":100,)"
              R"("m_carsStats":[],"m_boughtCars":[],"m_currentCar":null})");

    SaveState state;
    state.reversed = true;
    state.uniqueCars = {"car11"};
    state.currentCarName = "sport_1";
    state.m_carsStats = {CarSaveStats("sport_1", Color{0.1f, 0.5f, 1.0f, 1.0f}, 1.75f, 4500.0f, 150.0f)};
    state.m_boughtCars = {"sport_1"};
    // The state points to a live object here, yet the text below still holds null: the reference
    // is not carried into the file.
    state.m_currentCar = &Car("sport_1");
    EXPECT_EQ(SaveStateJson::Write(state),
              R"({"reversed":true,"uniqueCars":["car11"],"currentCarName":"sport_1","lvlCount":1,"lvlIndex":1,)"
              R"("m_money":100,"m_carsStats":[{"m_carName":"sport_1","m_carColor":{"r":0.1,"g":0.5,"b":1.0,"a":1.0},)"
              R"("m_wheelStiffness":1.75,"m_engineTorque":4500.0,"m_topSpeed":150.0}],"m_boughtCars":["sport_1"],)"
              R"("m_currentCar":null})");
}

// The values are ones that a short decimal form easily loses: a third, the smallest normal and
// denormal floats, the largest float and negative zero.
TEST_F(SaveManagerTest, FloatsReadBackBitForBit) {
    const float awkward[] = {0.1f, 1.0f / 3.0f, 4724.9995f, std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(), -0.0f};
    SaveState state;
    const Color paint{1.0f / 3.0f, 0.7f, 0.1f, 1.0f};
    for (float f : awkward) state.m_carsStats.push_back(CarSaveStats("x", paint, f, f, f));
    const auto read = SaveStateJson::Read(SaveStateJson::Write(state));
    ASSERT_TRUE(read.state) << read.error;
    ASSERT_EQ(read.state->m_carsStats.size(), std::size(awkward));
    for (size_t i = 0; i < std::size(awkward); ++i) {
        const CarSaveStats& entry = read.state->m_carsStats[i];
        // The bits are compared because negative zero equals zero under ==, so a lost sign would
        // go unnoticed.
        EXPECT_EQ(std::bit_cast<uint32_t>(entry.m_engineTorque), std::bit_cast<uint32_t>(awkward[i])) << awkward[i];
        EXPECT_EQ(std::bit_cast<uint32_t>(entry.m_wheelStiffness), std::bit_cast<uint32_t>(awkward[i]));
        EXPECT_EQ(entry.m_carColor, paint);
    }
}

// Runs the different SaveData overloads on the same played save. Since the whole text is compared,
// a case fails both when its own change is absent and when it touches another member.
TEST_F(SaveManagerTest, EachSaveChangesOnlyItsPartOfTheFile) {
    struct Case {
        const char* name;
        // Gets the manager and a scene object named suv_1, a car that Played lists in its stats
        // but does not own.
        std::function<void(SaveManager&, SceneObject&)> save;
        std::function<void(SaveState&)> expect;
    };
    // Car saves pass the new balance, while level saves pass an amount to add. In the case of the
    // owned car the 5 passed in is not stored and the balance stays at 450.
    const Case cases[] = {
        {"buying a new car sets the balance and owns it",
         [](SaveManager& m, SceneObject& car) { m.SaveData(&car, "suv_1", car, 150); },
         [](SaveState& s) {
             s.currentCarName = "suv_1";
             s.m_boughtCars.push_back("suv_1");
             // 150 is the balance after the purchase and replaces the 450; it is not a price to
             // subtract.
             s.m_money = 150;
         }},
        {"buying an owned car keeps the balance but still makes it current",
         [](SaveManager& m, SceneObject&) { m.SaveData(nullptr, "sport_1", *SceneObject::Create("sport_1"), 5); },
         [](SaveState& s) { s.currentCarName = "sport_1"; }},
        {"choosing a car", [](SaveManager& m, SceneObject& car) { m.SaveData(&car, "suv_1"); },
         [](SaveState& s) { s.currentCarName = "suv_1"; }},
        {"repainting the first entry moves it to the end",
         [](SaveManager& m, SceneObject& car) { m.SaveData(&car, "sport_1", Entry("sport_1", 5250.0f), 350); },
         [](SaveState& s) {
             s.currentCarName = "sport_1";
             // The old entry is taken out and the new one appended, so sport_1, van_1, suv_1
             // becomes van_1, suv_1, sport_1.
             s.m_carsStats = {Entry("van_1", 6000.0f), Entry("suv_1"), Entry("sport_1", 5250.0f)};
             s.m_money = 350;
         }},
        {"upgrading a car the file does not know appends it",
         [](SaveManager& m, SceneObject& car) { m.SaveData(&car, "van_2", Entry("van_2"), 300); },
         [](SaveState& s) {
             s.currentCarName = "van_2";
             s.m_carsStats.push_back(Entry("van_2"));
             s.m_money = 300;
         }},
        {"a level without money", [](SaveManager& m, SceneObject&) { m.SaveData(3, 0, 8, true); },
         [](SaveState& s) {
             // The arguments are the level index, the money won, the level count and the
             // direction. With no money won the balance stays at 450.
             s.lvlIndex = 3;
             s.lvlCount = 8;
             s.reversed = true;
         }},
        {"a level adds its money", [](SaveManager& m, SceneObject&) { m.SaveData(8, 300, 8, false); },
         [](SaveState& s) {
             s.lvlIndex = 8;
             s.lvlCount = 8;
             // 450 in the save plus the 300 won.
             s.m_money = 750;
         }},
        {"a unique car won twice is listed twice",
         [](SaveManager& m, SceneObject&) {
             // The second call is not filtered out, so the name ends up in the list twice.
             m.SaveData("car14");
             m.SaveData("car14");
         },
         [](SaveState& s) { s.uniqueCars = {"car12", "car14", "car14"}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the starting file, so the cases do not depend on their order.
        WriteSave(SaveStateJson::Write(Played()));
        SceneObject& car = Car("suv_1");
        c.save(*manager_, car);

        SaveState expected = Played();
        c.expect(expected);
        EXPECT_EQ(SaveText(), SaveStateJson::Write(expected));
        EXPECT_TRUE(OtherFiles().empty());
    }
}

TEST_F(SaveManagerTest, SavingTheSameThingTwiceLeavesTheSameBytes) {
    WriteSave(SaveStateJson::Write(Played()));
    SceneObject& car = Car("van_1");
    // The first save moves van_1 to the end of the list, and the second finds it there already, so
    // the order no longer changes.
    manager_->SaveData(&car, "van_1", Entry("van_1", 6750.0f), 200);
    const std::string once = SaveText();
    manager_->SaveData(&car, "van_1", Entry("van_1", 6750.0f), 200);
    // The car is already owned and current, so this purchase has nothing to change and its balance
    // of 10 is ignored.
    manager_->SaveData(&car, "van_1", car, 10);
    EXPECT_EQ(SaveText(), once);
}

TEST_F(SaveManagerTest, UniqueCarSaveLogsOk) {
    WriteSave(SaveStateJson::Write(Played()));
    LogCapture log;
    EXPECT_TRUE(manager_->SaveData("car11"));
    // The tests with failing writes expect no such line, so a single OK stands for a car that has
    // reached the file.
    EXPECT_EQ(log.Count("OK"), 1);
    EXPECT_EQ(manager_->ReadSaveFromJson().uniqueCars, (std::vector<std::string>{"car12", "car11"}));
}

// Goes through the three situations of the overload that takes a list: no file yet, a file that
// knows all the cars, and a file that lacks one.
TEST_F(SaveManagerTest, TheListSaveCreatesTheFileOnceThenOnlyAddsUnknownCars) {
    SceneObject& first = Car("sport_1");
    const std::vector<CarSaveStats> cars = {Entry("sport_1"), Entry("van_1")};
    ASSERT_TRUE(manager_->SaveData(cars, first, "sport_1", &Car("van_1"), 100, 1, false));

    // The money of 100, the level 1 and the direction passed above equal the defaults of
    // SaveState, so they are not set here.
    SaveState created;
    created.currentCarName = "sport_1";
    created.m_carsStats = cars;
    created.m_boughtCars = {"sport_1"};
    EXPECT_EQ(SaveText(), SaveStateJson::Write(created));
    EXPECT_EQ(Preferences::GetInt("firstStart"), 1);

    // A later start: stored paint and upgrades win over the catalogue's values, and the
    // other arguments are ignored.
    manager_->SaveData(&first, "sport_1", Entry("sport_1", 7000.0f), 40);
    const std::string played = SaveText();
    // The preference is cleared so that the check below can tell whether the later call sets it
    // again; it belongs to the creation of the file alone.
    Preferences::DeleteAll();
    ASSERT_TRUE(manager_->SaveData(cars, Car("van_1"), "van_1", nullptr, 999, 5, true));
    EXPECT_EQ(SaveText(), played);
    EXPECT_FALSE(Preferences::HasKey("firstStart"));

    // car11 stands in the middle of the list given, but is added at the end of the file, behind
    // the entries already there.
    const std::vector<CarSaveStats> more = {Entry("sport_1"), Entry("car11"), Entry("van_1")};
    ASSERT_TRUE(manager_->SaveData(more, first, "sport_1", &first, 100, 1, false));
    SaveState expected = *SaveStateJson::Read(played).state;
    expected.m_carsStats.push_back(Entry("car11"));
    EXPECT_EQ(SaveText(), SaveStateJson::Write(expected));
}

// Uses values that differ from the defaults, to show that they come from the arguments.
TEST_F(SaveManagerTest, TheListSaveStartsAFreshFileWithTheGivenValues) {
    SceneObject& first = Car("offroad_1");
    ASSERT_TRUE(manager_->SaveData({Entry("offroad_1")}, first, "custom name", nullptr, 250, 4, true));
    const SaveState read = manager_->ReadSaveFromJson();
    EXPECT_EQ(read.currentCarName, "custom name");
    // The owned car takes the name of the scene object, while the current car takes the separate
    // name argument.
    EXPECT_EQ(read.m_boughtCars, (std::vector<std::string>{"offroad_1"}));
    EXPECT_EQ(read.m_money, 250);
    EXPECT_EQ(read.lvlIndex, 4);
    // The call has no argument for the level count, so it starts at 1 even though the level index
    // is 4.
    EXPECT_EQ(read.lvlCount, 1);
    EXPECT_TRUE(read.reversed);
}

TEST_F(SaveManagerTest, MembersMissingFromAHandEditedFileTakeTheirFirstStartValues) {
    // The entry has just a name and a top speed, the reference to the current car is an object,
    // and one member is unknown. None of this makes the file unreadable.
    WriteSave(R"({"m_money":5,"m_carsStats":[{"m_carName":"van_1","m_topSpeed":180}],)"
              R"("m_currentCar":{"instanceID":42},"extra":[1,2]})");
    const SaveState read = manager_->ReadSaveFromJson();
    const SaveState first = CatalogueDefaults();
    EXPECT_EQ(read.m_money, 5);
    EXPECT_FALSE(read.reversed);
    EXPECT_TRUE(read.uniqueCars.empty());
    EXPECT_EQ(read.lvlCount, 1);
    EXPECT_EQ(read.lvlIndex, 1);
    EXPECT_EQ(read.m_boughtCars, first.m_boughtCars);
    EXPECT_EQ(read.currentCarName, first.currentCarName);
    // The entry's other members are the model's own first-start values.
    CarSaveStats van = first.m_carsStats[4];
    // Guards the fixed index 4 against a change in the order of the catalogue.
    ASSERT_EQ(van.m_carName, "van_1");
    van.m_topSpeed = 180.0f;
    // The list is taken as it stands; the other cars of the catalogue are not filled in by a read.
    ASSERT_EQ(read.m_carsStats.size(), 1u);
    EXPECT_EQ(read.m_carsStats[0], van);
    EXPECT_FALSE(read.m_currentCar);
    EXPECT_TRUE(OtherFiles().empty());
}

// One odd member costs the player that member alone: the rest of the save is read as it is,
// the file stays where it is, and the log names the file, the member and what it held.
TEST_F(SaveManagerTest, ADamagedMemberFallsBackAlone) {
    // A value that converts without loss is taken silently: 5000.0 as 5000, "3587" as 3587, 1 as
    // true. One with a fraction, below the member's minimum or too large falls back; 4294967296 is
    // 2 to the power of 32 and would become 0 if cut to 32 bits. A bad level index follows the
    // level count, so a count of 7 gives 7, while a count of 20 gives 5, which is 15 less. Bad
    // list elements are dropped one by one, and bad car stats take the model's lowest value.
    ExpectEachCostsOnlyItsMember(false, {
        {R"("m_money":450)", R"("m_money":5000.0)", [](SaveState& s) { s.m_money = 5000; }, ""},
        {R"("m_money":450)", R"("m_money":450.5)", [](SaveState& s) { s.m_money = 100; }, "m_money: held 450.5; used 100"},
        {R"("m_money":450)", R"("m_money":4294967296)", [](SaveState& s) { s.m_money = 100; },
         "m_money: held 4294967296; used 100"},
        {R"("m_money":450)", R"("m_money":-4294967296)", [](SaveState& s) { s.m_money = 100; }, "m_money: held"},
        {R"("m_money":450)", R"("m_money":-50)", [](SaveState& s) { s.m_money = 100; }, "m_money: held -50; used 100"},
        {R"("m_money":450)", R"("m_money":1e400)", [](SaveState& s) { s.m_money = 100; }, "m_money: held 1e400; used 100"},
        {R"("m_money":450)", R"("m_money":"lots")", [](SaveState& s) { s.m_money = 100; }, R"(m_money: held "lots")"},
        // A number written as a string is a nearby form, within the member's own rules.
        {R"("m_money":450)", R"("m_money":"3587")", [](SaveState& s) { s.m_money = 3587; }, ""},
        {R"("m_money":450)", R"("m_money":"3587.0")", [](SaveState& s) { s.m_money = 3587; }, ""},
        {R"("m_money":450)", R"("m_money":"-50")", [](SaveState& s) { s.m_money = 100; }, R"(m_money: held "-50")"},
        {R"("m_money":450)", R"("m_money":"35.5")", [](SaveState& s) { s.m_money = 100; }, R"(m_money: held "35.5")"},
        {R"("m_money":450)", R"("m_money":"1e400")", [](SaveState& s) { s.m_money = 100; }, R"(m_money: held "1e400")"},
        {R"("m_money":450)", R"("m_money":null)", [](SaveState& s) { s.m_money = 100; }, "m_money: held null"},
        {R"("lvlCount":7)", R"("lvlCount":7.0)", [](SaveState&) {}, ""},
        {R"("lvlCount":7)", R"("lvlCount":0)", [](SaveState& s) { s.lvlCount = 1; }, "lvlCount: held 0; used 1"},
        {R"("lvlCount":7)", R"("lvlCount":-3)", [](SaveState& s) { s.lvlCount = 1; }, "lvlCount: held -3"},
        // A level index outside the race levels comes from the level count.
        {R"("lvlIndex":7)", R"("lvlIndex":16)", [](SaveState&) {}, "lvlIndex: held 16; used 7"},
        {R"("lvlIndex":7)", R"("lvlIndex":0)", [](SaveState&) {}, "lvlIndex: held 0; used 7"},
        {R"("lvlIndex":7)", R"("lvlIndex":99)", [](SaveState&) {}, "lvlIndex: held 99"},
        {R"("lvlIndex":7)", R"("lvlIndex":-1)", [](SaveState&) {}, "lvlIndex: held -1"},
        {R"("lvlIndex":7,)", "", [](SaveState&) {}, "lvlIndex: missing; used 7"},
        {R"("lvlCount":7,"lvlIndex":7)", R"("lvlCount":20,"lvlIndex":17)", [](SaveState& s) { s.lvlCount = 20; s.lvlIndex = 5; },
         "lvlIndex: held 17; used 5"},
        {R"("reversed":false)", R"("reversed":1)", [](SaveState& s) { s.reversed = true; }, ""},
        {R"("reversed":false)", R"("reversed":"yes")", [](SaveState&) {}, R"(reversed: held "yes"; used false)"},
        {R"("uniqueCars":["car12"])", R"("uniqueCars":"car12")", [](SaveState& s) { s.uniqueCars.clear(); },
         R"(uniqueCars: held "car12"; used [])"},
        {R"("m_boughtCars":["sport_1","van_1"])", R"("m_boughtCars":["sport_1",3,"van_1"])", [](SaveState&) {},
         "m_boughtCars[1]: held 3; used nothing (left out)"},
        {R"("currentCarName":"van_1")", R"("currentCarName":{})", [](SaveState& s) { s.currentCarName = "sport_1"; },
         "currentCarName: held an object"},
        {R"("m_carsStats":[)", R"("m_carsStats":[7,)", [](SaveState&) {}, "m_carsStats[0]: held 7; used nothing"},
        // A colour channel a little above 1 is 1.
        {R"("r":0.1)", R"("r":1.0000001)", [](SaveState& s) { s.m_carsStats[0].m_carColor.r = 1.0f; },
         "m_carsStats[0].m_carColor.r: held 1.0000001; used 1"},
        {R"("r":0.1)", R"("r":"red")", [](SaveState& s) { s.m_carsStats[0].m_carColor.r = 0.85f; },
         R"(m_carsStats[0].m_carColor.r: held "red"; used 0.85)"},
        // Stats outside the model's range never reach the car.
        {R"("m_topSpeed":155.0)", R"("m_topSpeed":0)", [](SaveState& s) { s.m_carsStats[0].m_topSpeed = 150.0f; },
         "m_carsStats[0].m_topSpeed: held 0; used 150 (the car's range is 150 to 200)"},
        {R"("m_engineTorque":4500.0)", R"("m_engineTorque":-1e9)",
         [](SaveState& s) { s.m_carsStats[0].m_engineTorque = 4500.0f; }, "m_carsStats[0].m_engineTorque: held -1e+09"},
        {R"("m_wheelStiffness":1.25)", R"("m_wheelStiffness":1e39)",
         [](SaveState& s) { s.m_carsStats[0].m_wheelStiffness = 1.0f; }, "m_carsStats[0].m_wheelStiffness: held 1e+39"},
        {R"("m_currentCar":null)", R"("m_currentCar":{"instanceID":42})", [](SaveState&) {}, ""},
    });
}

// Damage in the text of one member, that makes the file no JSON as a whole, costs that member
// alone: the others are read as they stand, and reading writes nothing.
TEST_F(SaveManagerTest, DamagedTextInOneMemberCostsThatMemberAlone) {
    // Held outside the case list because some of the cases capture it by reference. Broken text
    // inside m_carsStats costs the whole list, which then becomes that of a first start.
    const std::vector<CarSaveStats> firstCars = CatalogueDefaults().m_carsStats;
    // A broken list is not saved in part: uniqueCars with a missing bracket becomes empty, and the
    // sport_1 left in m_boughtCars is the first-start value, not the surviving half. A key without
    // its closing quote cannot be recognised, so its member counts as missing. The 70 nested
    // brackets are well formed but go beyond the limit of 64 levels. Where commas or the end of
    // the file are damaged, the members themselves are all still readable.
    ExpectEachCostsOnlyItsMember(true, {
        {R"("m_money":450)", R"("m_money":NaN)", [](SaveState& s) { s.m_money = 100; },
         "m_money: held NaN (not valid JSON); used 100"},
        {R"("m_money":450)", R"("m_money":Infinity)", [](SaveState& s) { s.m_money = 100; }, "m_money: held Infinity"},
        {R"("m_money":450)", R"("m_money":-Infinity)", [](SaveState& s) { s.m_money = 100; }, "m_money: held -Infinity"},
        {R"("m_money":450)", R"("m_money":)", [](SaveState& s) { s.m_money = 100; },
         "m_money: held nothing (not valid JSON)"},
        {R"("m_money":450)", R"("m_money:450)", [](SaveState& s) { s.m_money = 100; }, "m_money: missing; used 100"},
        {R"("currentCarName":"van_1")", R"("currentCarName":"van\q_1")",
         [](SaveState& s) { s.currentCarName = "sport_1"; }, R"(currentCarName: held "van\q_1" (not valid JSON))"},
        {R"("currentCarName":"van_1")", R"("currentCarName":"van_1)", [](SaveState& s) { s.currentCarName = "sport_1"; },
         R"(currentCarName: held "van_1 (not valid JSON))"},
        {R"("currentCarName":"van_1")", R"("currentCarName":"van_1\")",
         [](SaveState& s) { s.currentCarName = "sport_1"; }, "currentCarName: held"},
        {R"("currentCarName":"van_1")", "\"currentCarName\":\"van\xff\"",
         [](SaveState& s) { s.currentCarName = "sport_1"; }, R"(currentCarName: held "van\xff" (not valid JSON))"},
        {R"("uniqueCars":["car12"])", R"("uniqueCars":)" + std::string(70, '[') + std::string(70, ']'),
         [](SaveState& s) { s.uniqueCars.clear(); }, "uniqueCars: held [[[["},
        {R"("uniqueCars":["car12"])", R"("uniqueCars":["car12")", [](SaveState& s) { s.uniqueCars.clear(); },
         R"(uniqueCars: held ["car12" (not valid JSON); used [])"},
        {R"("m_boughtCars":["sport_1","van_1"])", R"("m_boughtCars":["sport_1","van_1"})",
         [](SaveState& s) { s.m_boughtCars = {"sport_1"}; }, "m_boughtCars: held"},
        {R"("r":0.1)", R"("r":NaN)", [&](SaveState& s) { s.m_carsStats = firstCars; },
         "m_carsStats: held [{\"m_carName\":\"sport_1\",\"m_carColor\":{\"r... (not valid JSON); used the first-start cars"},
        {R"("m_carsStats":[)", R"("m_carsStats":[[)", [&](SaveState& s) { s.m_carsStats = firstCars; },
         "m_carsStats: held [["},
        // Damage between members loses nothing.
        {R"("lvlCount":7,)", R"("lvlCount":7 )", [](SaveState&) {}, ""},
        {R"("lvlCount":7,)", R"("lvlCount":7,,)", [](SaveState&) {}, ""},
        {R"(,"m_currentCar":null})", R"(,"m_currentCar":nu)", [](SaveState&) {}, ""},
        {R"(,"m_currentCar":null})", R"(}},"m_currentCar":null} trailing)", [](SaveState&) {}, ""},
    });
}

// A hand edit gone wrong can be undone: the file as it was is kept aside once, before the
// first save replaces it, and each fallback is logged once however often the file is read.
TEST_F(SaveManagerTest, ASaveOverAFileWithFallenBackMembersKeepsItAsideOnce) {
    // One value is valid JSON of the wrong type, the other breaks the text as a whole; both must
    // be kept aside in the same way.
    for (const char* money : {R"("m_money":"lots")", R"("m_money":NaN)"}) {
        SCOPED_TRACE(money);
        // Removes the copy left by the previous pass, since OnlyKeptFile accepts exactly one.
        for (const auto& file : OtherFiles()) std::filesystem::remove(file);
        std::string text = SaveStateJson::Write(Played());
        text.replace(text.find(R"("m_money":450)"), std::strlen(R"("m_money":450)"), money);
        WriteSave(text);

        LogCapture log;
        // Reading alone, even several times, must not create the copy; that is the task of the
        // first save.
        for (int i = 0; i < 3; ++i) manager_->ReadSaveFromJson();
        EXPECT_TRUE(OtherFiles().empty());
        ASSERT_TRUE(manager_->SaveData(8, 50, 8, false));
        // By now the file is sound again, so this second save must not set aside another copy.
        ASSERT_TRUE(manager_->SaveData(9, 50, 9, false));
        manager_->ReadSaveFromJson();

        const auto [kept, keptText] = OnlyKeptFile();
        EXPECT_EQ(keptText, text);
        EXPECT_TRUE(log.AnyLineContains("a copy is kept as " + kept.string()));
        const SaveState read = manager_->ReadSaveFromJson();
        // The unreadable amount counts as 100, and the two levels add 50 each.
        EXPECT_EQ(read.m_money, 200);
        EXPECT_EQ(read.lvlCount, 9);
        EXPECT_EQ(read.m_carsStats, Played().m_carsStats);
        const std::vector<LogLine> lines = log.lines();
        const auto fallbacks = std::count_if(lines.begin(), lines.end(),
                                             [](const LogLine& line) { return line.text.find("m_money: held") != std::string::npos; });
        // Four calls read the damaged text, three directly and one through the first save, but the
        // loss is reported a single time.
        EXPECT_EQ(fallbacks, 1);
    }
}

// A read is not without effect here: it creates the file, and does so without setting anything
// aside, as there was nothing to keep.
TEST_F(SaveManagerTest, AMissingFileIsWrittenAnewWithFirstStartValues) {
    LogCapture log;
    const SaveState read = manager_->ReadSaveFromJson();
    EXPECT_EQ(SaveStateJson::Write(read), SaveStateJson::Write(CatalogueDefaults()));
    EXPECT_EQ(SaveText(), SaveStateJson::Write(CatalogueDefaults()));
    EXPECT_TRUE(OtherFiles().empty());
    EXPECT_TRUE(log.AnyLineContains(SavePath() + ": missing"));

    // A change asked for without a file lands on those values.
    std::filesystem::remove(SavePath());
    // The new file starts with 100, to which the level adds its 100.
    manager_->SaveData(2, 100, 2, false);
    SaveState expected = CatalogueDefaults();
    expected.lvlIndex = 2;
    expected.lvlCount = 2;
    expected.m_money = 200;
    EXPECT_EQ(SaveText(), SaveStateJson::Write(expected));
}

// Here nothing of the file can be used, so in contrast to a damaged member the read itself sets
// the file aside and writes a new one.
TEST_F(SaveManagerTest, AnUnreadableFileIsKeptAsideLoggedAndReplacedByFirstStartValues) {
    struct Case {
        std::string text;
        const char* error;
    };
    // An empty file counts as invalid, not as missing, and is kept as well. Valid JSON that is no
    // object at the top is refused too, and 1000 nested brackets go past the depth limit before
    // anything else can be said about them.
    const Case cases[] = {
        {R"({"lvlCount" 3})", "invalid JSON"},
        {"{}}", "invalid JSON"},
        {"", "invalid JSON"},
        {"\xff\xfe{}", "invalid JSON"},
        {R"([1,2])", "expected a JSON object at the top"},
        {"5000", "expected a JSON object at the top"},
        {std::string(1000, '[') + std::string(1000, ']'), "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters because the last case is 2000 characters long.
        SCOPED_TRACE(c.text.substr(0, 40));
        for (const auto& file : OtherFiles()) std::filesystem::remove(file);
        WriteSave(c.text);
        LogCapture log;

        const SaveState read = manager_->ReadSaveFromJson();
        EXPECT_EQ(SaveStateJson::Write(read), SaveStateJson::Write(CatalogueDefaults()));
        EXPECT_EQ(SaveText(), SaveStateJson::Write(CatalogueDefaults()));

        const auto [kept, keptText] = OnlyKeptFile();
        // The copy must hold the damaged text byte for byte, or the player could not recover
        // anything from it.
        EXPECT_EQ(keptText, c.text);
        EXPECT_TRUE(log.AnyLineContains(SavePath())) << "the log names the file";
        EXPECT_TRUE(log.AnyLineContains(c.error));
        EXPECT_TRUE(log.AnyLineContains(kept.string())) << "the log says where the file went";
    }
}

TEST_F(SaveManagerTest, ChangesToAnUnreadableFileLandOnTheNewOne) {
    WriteSave("{not json");
    // The save meets the broken file first, replaces it with the first-start values and then adds
    // the car to those.
    ASSERT_TRUE(manager_->SaveData("car15"));
    SaveState expected = CatalogueDefaults();
    expected.uniqueCars = {"car15"};
    EXPECT_EQ(SaveText(), SaveStateJson::Write(expected));

    // The list save on a broken file starts again as on a first start.
    for (const auto& file : OtherFiles()) std::filesystem::remove(file);
    WriteSave("{not json");
    SceneObject& first = Car("van_2");
    ASSERT_TRUE(manager_->SaveData({Entry("van_2")}, first, "van_2", &first, 100, 1, false));
    // The owned car is the one passed in, not the sport_1 of the catalogue: the list save creates
    // its own file here.
    EXPECT_EQ(manager_->ReadSaveFromJson().m_boughtCars, (std::vector<std::string>{"van_2"}));
    EXPECT_EQ(OtherFiles().size(), 1u);
}

TEST_F(SaveManagerTest, AWriteKilledHalfwayLeavesThePreviousFileWhole) {
    WriteSave(SaveStateJson::Write(Played()));
    const std::string before = SaveText();
    // The hook makes the rename fail. The new text goes into a temporary file that is then renamed
    // over the save, so this is the last moment at which a write can break off.
    File::SetRenameHookForTests([](const std::string&, const std::string&) { return false; });

    SceneObject& car = Car("suv_1");
    LogCapture log;
    // Three overloads are tried, as each has to pass the failure on to its caller.
    EXPECT_FALSE(manager_->SaveData(9, 300, 9, true));
    EXPECT_FALSE(manager_->SaveData(&car, "suv_1", Entry("suv_1", 9000.0f), 0));
    EXPECT_FALSE(manager_->SaveData("car11"));
    EXPECT_EQ(log.Count("OK"), 0) << "a reward car that was not saved is not reported saved";
    EXPECT_EQ(SaveText(), before);
    EXPECT_TRUE(OtherFiles().empty()) << "no half-written temporary file is left behind";

    File::SetRenameHookForTests({});
    EXPECT_TRUE(manager_->SaveData(9, 300, 9, true));
    // 450 plus 300 once: the money of the failed save was not held back and added later.
    EXPECT_EQ(manager_->ReadSaveFromJson().m_money, 750);
}

// A save that is there but cannot be used is never written over, and no failed save is told as done.
TEST_F(SaveManagerTest, ASaveThatIsNoFileIsLeftAloneAndEveryChangeFailsLoudly) {
    // A folder stands where the file should be. The file inside it shows whether something was
    // cleared out of the way.
    std::filesystem::create_directory(SavePath());
    std::ofstream(SavePath() + "/keep") << "mine";
    // The status is shared by the whole process and keeps the first problem, so an earlier failure
    // would hide the one expected here.
    StorageStatus::ResetForTests();
    LogCapture log;
    const SaveState read = manager_->ReadSaveFromJson();
    EXPECT_EQ(SaveStateJson::Write(read), SaveStateJson::Write(CatalogueDefaults())) << "the run goes on";
    SceneObject& car = Car("sport_1");
    EXPECT_FALSE(manager_->SaveData(2, 300, 2, false));
    EXPECT_FALSE(manager_->SaveData("car11"));
    EXPECT_FALSE(manager_->SaveData({Entry("sport_1")}, car, "sport_1", &car, 100, 1, false));
    // Taking the folder for a missing file would lead to an attempt to write a new save in its
    // place.
    EXPECT_FALSE(log.AnyLineContains("missing")) << "it is not missing";
    EXPECT_EQ(log.Count("OK"), 0);
    EXPECT_TRUE(StorageStatus::Failed());
    EXPECT_NE(StorageStatus::FirstProblem().find(SavePath()), std::string::npos);
    EXPECT_NE(StorageStatus::FirstProblem().find("a folder, not a file"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
    EXPECT_TRUE(std::filesystem::exists(SavePath() + "/keep"));
    // Clears the failure caused on purpose, so that it does not carry over into later tests.
    StorageStatus::ResetForTests();
}

TEST_F(SaveManagerTest, AFolderThatCannotBeWrittenReportsEveryLostChange) {
    // A file where the data folder should be: nothing can be created in it, whoever runs the game.
    std::ofstream(folder_ + "/blocked") << "x";
    Application::SetDataFolder(folder_ + "/blocked/data");
    // Reset after the change of folder, so the first problem recorded comes from the saves below.
    StorageStatus::ResetForTests();
    LogCapture log;
    EXPECT_FALSE(manager_->SaveData(2, 300, 2, false));
    EXPECT_FALSE(manager_->SaveData("car11"));
    EXPECT_EQ(log.Count("OK"), 0);
    EXPECT_TRUE(StorageStatus::Failed());
    // The message has to name the save in the new folder, since that is the path where the changes
    // were lost.
    EXPECT_NE(StorageStatus::FirstProblem().find(folder_ + "/blocked/data/Save.txt"), std::string::npos)
        << StorageStatus::FirstProblem();
    StorageStatus::ResetForTests();
}

TEST_F(SaveManagerTest, TemporaryFilesOfKilledRunsAreRemovedAndThoseOfLiveOnesKept) {
    // A process id above the kernel's largest is never running.
    const std::string dead = SavePath() + ".tmp-99999999";
    // The number after the dash is the id of the process that wrote the file. Process 1 runs as
    // long as the system does, so its file may still be in use.
    const std::string live = SavePath() + ".tmp-1";
    // This process has written no temporary file yet, so one with its id must come from an earlier
    // process that had the same number.
    const std::string own = SavePath() + ".tmp-" + std::to_string(::getpid());
    for (const std::string& path : {dead, live, own}) std::ofstream(path) << "{";
    // Its ending is not a process id, so the clean-up must not count it among its own files.
    std::ofstream(folder_ + "/notes.tmp-x") << "not ours";
    LogCapture log;
    File::RemoveStrayTemporaries(folder_);
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_FALSE(std::filesystem::exists(own)) << "a dead run that had our id";
    EXPECT_TRUE(std::filesystem::exists(live)) << "process 1 is running";
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/notes.tmp-x"));
    EXPECT_TRUE(log.AnyLineContains(dead));
}

TEST_F(SaveManagerTest, TheLevelMoneyStopsAtTheTopOfTheRange) {
    SaveState rich = Played();
    // The balance is 2147483637, and adding 300 would go past the 32-bit maximum of 2147483647.
    // The sum has to stop there, because an overflow to a negative amount would be refused by the
    // next read and cost the player the balance.
    rich.m_money = std::numeric_limits<int32_t>::max() - 10;
    WriteSave(SaveStateJson::Write(rich));
    manager_->SaveData(2, 300, 2, false);
    EXPECT_EQ(manager_->ReadSaveFromJson().m_money, std::numeric_limits<int32_t>::max());
}

}  // namespace
