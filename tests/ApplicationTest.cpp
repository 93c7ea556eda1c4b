/*
 * Checks the settings and services that Application offers to the whole process: opening
 * addresses, loading config.json, falling back to built-in settings and choosing the data folder.
 * Application keeps its state statically, so the fixture resets it before and after each test and
 * gives each one a fresh temporary folder. Expected failures are judged by the exact error text or
 * the captured log, so rewording a message means changing the tables here too.
 */
#include "platform/app/Application.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/Directory.h"
#include "platform/storage/File.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTests();
        folder_ = testing::TempDir() + "racer-app-XXXXXX";
        // mkdtemp replaces the trailing XXXXXX in place, so from here on folder_ holds the name of
        // the folder that was really created.
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
    }
    void TearDown() override {
        Application::ResetForTests();
        std::filesystem::remove_all(folder_);
    }

    std::string folder_;
};

TEST_F(ApplicationTest, OpenUrlOpensOnlyHttpsAndMarketAddresses) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme is matched without regard to case, and a scheme with nothing after it is refused.
    // The last two rows have an accepted scheme but contain a space or a line break, which is
    // enough to refuse them.
    const std::vector<Case> cases{
        {"https://racer-game.example.com/privacy", true},
        {"HTTPS://racer-game.example.com", true},
        {"market://details?id=com.racer.game", true},
        {"http://racer-game.example.com/privacy", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://racer-game.example.com", false},
        {"https:", false},
        {"https://", false},
        {"//racer-game.example.com", false},
        {"", false},
        {"https://racer-game.example.com/a b", false},
        {"https://racer-game.example.com/\nfake log line", false},
    };
    std::vector<std::string> opened;
    // The opener only records the address, so no browser or store is started by the test.
    Application::SetUrlOpenerForTests([&](const std::string& url) { opened.push_back(url); });

    for (const Case& c : cases) {
        // A new capture for each address lets the line count below cover this call alone: one Info
        // line when opened, one Warning when refused.
        LogCapture capture;
        EXPECT_EQ(Application::OpenAddress(c.url), c.opened) << c.url;
        EXPECT_EQ(opened.size() == 1 && opened[0] == c.url, c.opened) << c.url;
        ASSERT_EQ(capture.lines().size(), 1u) << c.url;
        EXPECT_EQ(capture.lines()[0].level, c.opened ? LogLevel::Info : LogLevel::Warning) << c.url;
        EXPECT_EQ(capture.lines()[0].text.find('\n'), std::string::npos) << "a refused address faked a log line";
        opened.clear();
    }
}

TEST_F(ApplicationTest, ShippedConfigMatchesTheBuiltInSettings) {
    const AppConfigResult result = Application::LoadConfig();
    ASSERT_TRUE(result.config) << result.error;
    // Ties the shipped file to the defaults in AppConfig: a setting changed in one of them has to
    // be changed in the other.
    EXPECT_EQ(*result.config, AppConfig{});
    EXPECT_EQ(Application::identifier(), "com.racer.game");
}

TEST_F(ApplicationTest, ConfigErrorsNameTheFileAndTheField) {
    const std::optional<std::string> shipped = File::ReadAllText(Application::dataPath() + "/config.json");
    ASSERT_TRUE(shipped);
    // The pointer uses the slashes of a JSON pointer, while the error names the same field with
    // dots: /adUnits/banner becomes adUnits.banner.
    struct Case {
        std::string pointer;
        std::optional<nlohmann::json> value;  // nullopt removes the field
        std::string error;
    };
    const std::vector<Case> cases{
        {"/adUnits/banner", 5, "adUnits.banner: expected a string"},
        {"/adUnits/rewarded", "", "adUnits.rewarded: expected a non-empty string"},
        {"/identifier", std::nullopt, "identifier: missing, expected a string"},
        {"/internetReachable", "yes", "internetReachable: expected true or false"},
        {"/storeWebPage", "market://details?id=", "storeWebPage: expected an https:// address"},
        {"/privacyPolicyUrls/adsPrivacyPolicyUrl", "http://racer-game.example.com",
         "privacyPolicyUrls.adsPrivacyPolicyUrl: expected an https:// address"},
        {"/adNetwork/fill", 1.5, "adNetwork.fill: expected \"always\", \"never\" or a number from 0 to 1"},
        {"/adNetwork/fill", "sometimes", "adNetwork.fill: expected \"always\", \"never\" or a number from 0 to 1"},
        {"/adNetwork/watch", "half", "adNetwork.watch: expected \"end\", \"early\" or \"person\""},
        {"/adNetwork/showFailureRate", -0.1, "adNetwork.showFailureRate: expected a number from 0 to 1"},
        {"/analytics/endpoint", "ftp://127.0.0.1/x", "analytics.endpoint: expected \"\" or an http:// or https:// address"},
        {"/analytics/endpoint", "http://", "analytics.endpoint: expected \"\" or an http:// or https:// address"},
        {"/analytics/outboxMaxLines", 0, "analytics.outboxMaxLines: expected a whole number from 1 to 10000000"},
        {"/analytics/startupCheckDelaySeconds", -1, "analytics.startupCheckDelaySeconds: expected a number of seconds, 0 or more"},
        {"/analytics", 3, "analytics: expected an object"},
        {"/adNetwork", std::nullopt, "adNetwork: missing, expected an object"},
    };
    const std::string path = folder_ + "/config.json";
    for (const Case& c : cases) {
        // Each case starts again from the shipped text and alters one field, so the error can only
        // come from that field.
        nlohmann::json config = nlohmann::json::parse(*shipped);
        const nlohmann::json::json_pointer pointer(c.pointer);
        if (c.value)
            config[pointer] = *c.value;
        else
            config[pointer.parent_pointer()].erase(pointer.back());
        // A field is removed through its container: for /identifier the parent is the document
        // itself and the key is "identifier". Removing /adNetwork takes its fields along, and the
        // error then names the object, not a field in it.
        ASSERT_TRUE(File::WriteAllText(path, config.dump()));

        const AppConfigResult result = Application::LoadConfig(path);
        EXPECT_FALSE(result.config) << c.pointer;
        EXPECT_EQ(result.error, path + ": " + c.error);
    }

    ASSERT_TRUE(File::WriteAllText(path, "{\"identifier\": "));
    // Only the start is compared, because what follows describes the syntax error in the parser's
    // own words.
    EXPECT_TRUE(Application::LoadConfig(path).error.starts_with(path + ": invalid JSON: ")) << Application::LoadConfig(path).error;
    EXPECT_EQ(Application::LoadConfig(folder_ + "/none.json").error, folder_ + "/none.json: missing");
}

TEST_F(ApplicationTest, FaultyConfigFallsBackToTheBuiltInSettings) {
    // RACER_ASSETS moves dataPath() to the temporary folder, so the faulty file written below is
    // the one that gets loaded.
    const ScopedEnv assets("RACER_ASSETS", folder_);
    ASSERT_EQ(Application::dataPath(), folder_);
    ASSERT_TRUE(File::WriteAllText(folder_ + "/config.json", R"({"identifier": 7})"));

    // The capture has to exist before config() is called, since the complaint is logged while the
    // settings load.
    LogCapture capture;
    EXPECT_EQ(Application::config(), AppConfig{});
    EXPECT_TRUE(capture.AnyLineContains(folder_ + "/config.json: identifier: expected a string"));

    AppConfig offline;
    offline.internetReachable = false;
    Application::SetConfig(offline);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

TEST_F(ApplicationTest, PersistentDataPathFollowsXdgAndIsCreated) {
    {
        // The inner block ends this setting before the fallback cases choose their own.
        const ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(Application::DefaultDataFolder(), "/srv/data/racer");
    }
    const ScopedEnv home("HOME", "/home/driver");
    // Unset, empty and relative values of XDG_DATA_HOME all count as unusable, and the folder then
    // comes from HOME plus .local/share.
    for (const std::optional<std::string>& xdg : {std::optional<std::string>{}, std::optional<std::string>{""},
                                                  std::optional<std::string>{"relative/data"}}) {
        const ScopedEnv unusable("XDG_DATA_HOME", xdg);
        EXPECT_EQ(Application::DefaultDataFolder(), "/home/driver/.local/share/racer");
    }

    // Neither "deep" nor "racer" exists yet in the fresh folder, so SetDataFolder has to create
    // the missing parent as well.
    const std::string data = folder_ + "/deep/racer";
    EXPECT_TRUE(Application::SetDataFolder(data));
    EXPECT_TRUE(Directory::Exists(data));
    EXPECT_EQ(Application::dataFolder(), data);
}

}  // namespace
