/*
 * Checks how the car catalogue is loaded from JSON, what is reported when it is faulty, and which
 * scene objects are made from it. Most tests take the small valid document from Catalogue(),
 * change it in memory, write it to a temporary file and load that, so a failure can be traced to
 * the value changed. The error messages start with the path of the file. The shipped catalogue is
 * loaded too and compared with the shop's list of names.
 */
#include "economy/CarCatalog.h"
#include "economy/CarStats.h"
#include "economy/PreferenceKeys.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <functional>
#include <string>

namespace {

using nlohmann::json;

// Alpha is fixed at 1; the case that needs a colour without alpha erases the member.
json Colour(float r, float g, float b) { return {{"r", r}, {"g", g}, {"b", b}, {"a", 1.0f}}; }

json Model(const std::string& name) {
    // nlohmann::json turns a braced list into an object when each element is a pair starting with
    // a string, and into an array otherwise, so the two colours become an array. Grip, torque and
    // top speed start at their minimum, which the loader accepts as in range. There is no display
    // name, so the loader falls back to the id.
    return {{"m_carName", name},
            {"m_carColors", {Colour(1, 0, 0), Colour(0, 0, 1)}},
            {"m_currentCarColor", Colour(1, 0, 0)},
            {"price", 300},
            {"colorPrice", 50},
            {"statsUpgradePrice", 100},
            {"m_wheelStiffness", 1.0},
            {"m_minWheelStiffness", 1.0},
            {"m_maxWheelStiffness", 2.0},
            {"m_engineTorque", 4500},
            {"m_minEngineTorque", 4500},
            {"m_maxEngineTorque", 7500},
            {"m_minTopSpeed", 150},
            {"m_topSpeed", 150},
            {"m_maxTopSpeed", 200}};
}

json Catalogue() {
    // The fault cases below reach up to cars[3], so the shop list needs its four cars. The braces
    // around the single reward car make an array of one.
    return {{"cars", {Model("sport_1"), Model("van_1"), Model("suv_1"), Model("van_2")}},
            {"uniqueCars", {Model("car11")}}};
}

class CarCatalogTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp writes the unique name over the six X in place, so the template must end with
        // them and lie in a string that can be changed.
        folder_ = testing::TempDir() + "racer-cars-XXXXXX";
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        // Only the name is set; until a test writes the file, nothing exists there.
        path_ = folder_ + "/cars.json";
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(folder_);
    }

    CarCatalogResult LoadText(const std::string& text) const {
        // Opening the stream empties an older file, and the stream closes at the end of the
        // statement, so the load sees the new text and nothing left of the old.
        std::ofstream(path_) << text;
        return CarCatalog::Load(path_);
    }

    std::string folder_;
    std::string path_;
};

TEST_F(CarCatalogTest, TheShippedCatalogueListsTheShopCarsThenTheRewardCars) {
    const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
    ASSERT_TRUE(loaded.catalog) << loaded.error;
    const CarCatalog& catalog = *loaded.catalog;

    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(catalog.cars.size(), PreferenceKeys::kShopEntries.size());
    for (size_t i = 0; i < catalog.cars.size(); ++i)
        EXPECT_EQ(catalog.cars[i].m_carName, PreferenceKeys::kShopEntries[i]);
    ASSERT_EQ(catalog.uniqueCars.size(), 8u);
    // The 8 reward cars are named car11 to car18, as 11 + i with i from 0 to 7.
    for (size_t i = 0; i < catalog.uniqueCars.size(); ++i)
        EXPECT_EQ(catalog.uniqueCars[i].m_carName, "car" + std::to_string(11 + i));

    // The car a new player owns starts where the first bots do.
    const CarModel& first = catalog.cars.front();
    EXPECT_EQ(first.m_topSpeed, 150.0f);
    EXPECT_EQ(first.m_engineTorque, 4500.0f);
    std::set<std::string> shown;
    for (const CarModel& model : catalog.allCars()) {
        SCOPED_TRACE(model.m_carName);
        // No car may have a lower top speed ceiling than the starting car, which passes by being
        // equal to itself.
        EXPECT_GE(model.m_maxTopSpeed, first.m_maxTopSpeed);
        // A count of 1 asks for two things: the current colour is among the paints on offer, and
        // it is not listed twice.
        EXPECT_EQ(std::count(model.m_carColors.begin(), model.m_carColors.end(), model.m_currentCarColor), 1);
        // A name of its own for the screens, never the id.
        EXPECT_NE(model.displayName, model.m_carName);
        EXPECT_TRUE(shown.insert(model.displayName).second) << model.displayName << " twice";
    }
}

TEST_F(CarCatalogTest, ModelsKeepEveryValueAndIgnoreMembersTheyDoNotKnow) {
    json text = Catalogue();
    text["cars"][1]["body"] = {{"shape", "box"}, {"size", {2, 1, 4}}};
    // The new values differ from those Model() gives, so a loader that kept a default or took the
    // first paint would be noticed.
    text["cars"][1]["price"] = 1234;
    text["cars"][1]["m_wheelStiffness"] = 1.75;
    text["cars"][1]["m_currentCarColor"] = Colour(0, 0, 1);
    const CarCatalogResult loaded = LoadText(text.dump());
    ASSERT_TRUE(loaded.catalog) << loaded.error;

    const CarModel& van = loaded.catalog->cars[1];
    EXPECT_EQ(van.m_carName, "van_1");
    EXPECT_EQ(van.displayName, "van_1") << "without a display name, the id";
    EXPECT_EQ(van.price, 1234);
    EXPECT_EQ(van.colorPrice, 50);
    EXPECT_EQ(van.statsUpgradePrice, 100);
    EXPECT_EQ(van.m_carColors, (std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 1}}));
    EXPECT_EQ(van.m_currentCarColor, (Color{0, 0, 1, 1}));
    // 1.75 is exact in binary, as are the other numbers compared here, so going from double to
    // float loses nothing and plain equality holds.
    EXPECT_EQ(van.m_wheelStiffness, 1.75f);
    EXPECT_EQ(van.m_maxEngineTorque, 7500.0f);
    EXPECT_EQ(van.m_maxTopSpeed, 200.0f);
    EXPECT_EQ(loaded.catalog->uniqueCars.front().m_carName, "car11");
}

TEST_F(CarCatalogTest, AFaultyFileNamesTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        const char* fault;
        // Changes a valid catalogue in place, breaking the one rule the case is about.
        std::function<void(json&)> spoil;
        // The message without the path and the colon, which are put in front when it is compared.
        std::string error;
    };
    // The other rules stay satisfied, so a case gets the message of its own rule. A maximum top
    // speed of 150 equals the minimum and still covers the current 150, so only the empty range is
    // left to report; a minimum of 0 also covers 150 and fails only for not being above 0.
    const Case cases[] = {
        {"price of the wrong type", [](json& j) { j["cars"][3]["price"] = "cheap"; },
         "cars[3].price: expected an integer"},
        {"fractional price", [](json& j) { j["cars"][0]["colorPrice"] = 1.5; },
         "cars[0].colorPrice: expected an integer"},
        {"negative price", [](json& j) { j["cars"][0]["statsUpgradePrice"] = -1; },
         "cars[0].statsUpgradePrice: expected a price of 0 or more"},
        {"missing name", [](json& j) { j["cars"][0].erase("m_carName"); },
         "cars[0].m_carName: missing, expected a string"},
        {"empty name", [](json& j) { j["uniqueCars"][0]["m_carName"] = ""; },
         "uniqueCars[0].m_carName: expected a non-empty name"},
        {"name used twice", [](json& j) { j["uniqueCars"][0]["m_carName"] = "sport_1"; },
         "uniqueCars[0].m_carName: expected a name no other car has, \"sport_1\" is taken"},
        {"colour channel out of range", [](json& j) { j["cars"][2]["m_carColors"][1]["g"] = 2; },
         "cars[2].m_carColors[1].g: expected a number from 0 to 1"},
        {"colour without alpha", [](json& j) { j["cars"][0]["m_currentCarColor"].erase("a"); },
         "cars[0].m_currentCarColor.a: missing, expected a number"},
        {"no paint colours", [](json& j) { j["cars"][0]["m_carColors"] = json::array(); },
         "cars[0].m_carColors: expected at least one colour"},
        {"empty range", [](json& j) { j["cars"][1]["m_maxTopSpeed"] = 150; },
         "cars[1].m_maxTopSpeed: expected a number above m_minTopSpeed"},
        {"current value beyond the ceiling", [](json& j) { j["cars"][1]["m_engineTorque"] = 9000; },
         "cars[1].m_engineTorque: expected a number from m_minEngineTorque to m_maxEngineTorque"},
        {"number of the wrong type", [](json& j) { j["cars"][1]["m_minWheelStiffness"] = "1"; },
         "cars[1].m_minWheelStiffness: expected a number"},
        {"model not an object", [](json& j) { j["cars"][1] = 5; }, "cars[1]: expected an object"},
        // A feather-light body is thrown about faster than the route tracker can follow.
        {"tiny mass",
         [](json& j) { j["cars"][0]["body"] = {{"shape", "box"}, {"size", {1.8, 1.5, 4.2}}, {"mass", 1e-15}}; },
         "cars[0].body.mass: expected a mass of 100 kg or more"},
        // A car without top speed, grip or torque never finishes a race.
        {"no top speed", [](json& j) { j["cars"][2]["m_minTopSpeed"] = 0; },
         "cars[2].m_minTopSpeed: expected a number above 0"},
        {"no grip", [](json& j) { j["cars"][2]["m_minWheelStiffness"] = -1; },
         "cars[2].m_minWheelStiffness: expected a number above 0"},
        {"negative torque", [](json& j) { j["cars"][2]["m_minEngineTorque"] = -1e9; },
         "cars[2].m_minEngineTorque: expected a number above 0"},
        {"no starting car", [](json& j) { j["cars"] = json::array(); },
         "cars: expected at least one car, the one a new player owns"},
        {"no reward list", [](json& j) { j.erase("uniqueCars"); }, "uniqueCars: missing, expected an array of objects"},
        {"not an object at the top", [](json& j) { j = json::array(); }, "expected a JSON object at the top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Built anew for each case so that faults do not add up.
        json text = Catalogue();
        c.spoil(text);
        const CarCatalogResult loaded = LoadText(text.dump());
        EXPECT_FALSE(loaded.catalog);
        EXPECT_EQ(loaded.error, path_ + ": " + c.error);
    }
}

TEST_F(CarCatalogTest, AMissingOrBrokenFileIsReportedNotThrown) {
    EXPECT_EQ(CarCatalog::Load(path_).error, path_ + ": missing");
    // A folder does exist at the path, so it needs a message other than "missing".
    std::filesystem::create_directory(path_);
    EXPECT_EQ(CarCatalog::Load(path_).error, path_ + ": cannot be read: a folder, not a file");
    // The folder has to go first, as LoadText could not open a file under its name.
    std::filesystem::remove(path_);
    const CarCatalogResult broken = LoadText(R"({"cars": [)");
    EXPECT_FALSE(broken.catalog);
    // rfind from position 0 can match only at the start, so the path and the kind of error are
    // fixed while the parser's own wording may vary.
    EXPECT_EQ(broken.error.rfind(path_ + ": invalid JSON: ", 0), 0u) << broken.error;
    json huge = Catalogue();
    // 1e300 is well-formed JSON and fits a double but not a float, whose limit is about 3.4e38. It
    // is reported under the same heading as broken text.
    huge["cars"][0]["m_maxTopSpeed"] = 1e300;
    const CarCatalogResult overflow = LoadText(huge.dump());
    EXPECT_FALSE(overflow.catalog);
    EXPECT_EQ(overflow.error.rfind(path_ + ": invalid JSON: ", 0), 0u) << overflow.error;
}

// Loads that find the text they parsed last skip the parse: a file changed, damaged, taken
// away or copied elsewhere in between must still be read as it is now.
TEST_F(CarCatalogTest, EachLoadReportsTheFileAsItIsNow) {
    ASSERT_TRUE(LoadText(Catalogue().dump()).catalog);
    json dearer = Catalogue();
    // Going from 300 to 900 keeps the text at the same length, so comparing file sizes would miss
    // this edit.
    dearer["cars"][1]["price"] = 900;
    const CarCatalogResult edited = LoadText(dearer.dump());
    ASSERT_TRUE(edited.catalog) << edited.error;
    EXPECT_EQ(edited.catalog->cars[1].price, 900);

    // The first 40 characters end inside the first car with brackets still open, so the text
    // cannot parse.
    const std::string damaged = dearer.dump().substr(0, 40);
    const CarCatalogResult broken = LoadText(damaged);
    EXPECT_FALSE(broken.catalog);
    EXPECT_EQ(broken.error.rfind(path_ + ": invalid JSON: ", 0), 0u) << broken.error;
    const std::string elsewhere = folder_ + "/other.json";
    // The same damaged text at another path must be reported under the new path, so an error
    // remembered from the load before cannot be handed out unchanged.
    std::ofstream(elsewhere) << damaged;
    EXPECT_EQ(CarCatalog::Load(elsewhere).error.rfind(elsewhere + ": invalid JSON: ", 0), 0u);

    std::filesystem::remove(path_);
    EXPECT_EQ(CarCatalog::Load(path_).error, path_ + ": missing");
    // The same text was loaded successfully before the damage and the removal; neither failure may
    // stick to it.
    const CarCatalogResult mended = LoadText(dearer.dump());
    ASSERT_TRUE(mended.catalog) << mended.error;
    EXPECT_EQ(mended.catalog->cars[1].price, 900);
}

TEST_F(CarCatalogTest, ModelObjectsAreInactiveChildrenNamedLikeTheirCars) {
    const CarCatalogResult loaded = LoadText(Catalogue().dump());
    ASSERT_TRUE(loaded.catalog) << loaded.error;
    SceneObject* holder = SceneObject::Create("Cars");
    // The objects come in the order of allCars(), and the loop below relies on that by using one
    // index for both lists.
    const std::vector<Ref<SceneObject>> models = loaded.catalog->CreateModels(*holder);

    const std::vector<CarModel> all = loaded.catalog->allCars();
    ASSERT_EQ(models.size(), all.size());
    for (size_t i = 0; i < models.size(); ++i) {
        SCOPED_TRACE(all[i].m_carName);
        EXPECT_EQ(models[i]->name, all[i].m_carName);
        // activeSelf is the object's own switch, so the model itself is off, whatever the state of
        // its holder.
        EXPECT_FALSE(models[i]->activeSelf());
        EXPECT_EQ(models[i]->transform().parent(), &holder->transform());
        const CarStats* stats = models[i]->GetComponent<CarStats>();
        // Ends the test on null because the next lines read through the pointer.
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->ToSaveStats(), all[i].ToSaveStats());
        EXPECT_EQ(stats->price, all[i].price);
    }
}

}  // namespace
