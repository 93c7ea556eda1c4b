#include "platform/log/LogCapture.h"
#include "platform/storage/File.h"
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

class PreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "racer-prefs-XXXXXX";
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        path_ = folder_ + "/prefs.json";
    }
    void TearDown() override {
        Preferences::Close();
        std::filesystem::remove_all(folder_);
    }

    void Restart() {
        Preferences::Close();
        Preferences::Open(path_);
    }

    std::vector<std::string> KeptAside() const {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) paths.push_back(entry.path());
        return paths;
    }

    std::string folder_;
    std::string path_;
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
    Preferences::Open(path_);
    const std::vector<int> ints{0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const std::vector<float> floats{0.1f, 3.0f, -2.5e-7f, std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::denorm_min()};
    const std::vector<std::string> strings{"", "Schüssel", "quote \" backslash \\ newline \n"};
    for (size_t i = 0; i < ints.size(); ++i) Preferences::SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) Preferences::SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) Preferences::SetString("string" + std::to_string(i), strings[i]);
    Preferences::SetInt("Money", 100);
    Preferences::SetInt("money", 5);
    ASSERT_TRUE(Preferences::Save());

    Restart();
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Preferences::GetInt("int" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(Preferences::GetFloat("float" + std::to_string(i), 42.f), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(Preferences::GetString("string" + std::to_string(i), "default"), strings[i]);
    EXPECT_EQ(Preferences::GetInt("Money"), 100);
    EXPECT_EQ(Preferences::GetInt("money"), 5);
    EXPECT_FALSE(Preferences::HasKey("MONEY"));

    // A whole float must not come back as an int, nor an int as a float or string.
    EXPECT_EQ(Preferences::GetInt("float1", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("int0", 7.f), 7.f);
    EXPECT_EQ(Preferences::GetString("int0", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("string0", 7), 7);
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(PreferencesTest, SavesOnlyWhenSomethingChanged) {
    Preferences::Open(path_);
    Preferences::SetInt("level", 3);
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(File::Exists(path_));

    // With the file gone, a write shows up as the file coming back.
    ASSERT_TRUE(File::Delete(path_));
    Preferences::SetInt("level", 3);
    Preferences::DeleteKey("never set");
    EXPECT_TRUE(Preferences::Save());
    EXPECT_FALSE(File::Exists(path_));

    Preferences::SetInt("level", 4);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(File::Exists(path_));
}

TEST_F(PreferencesTest, DeletionsPersist) {
    Preferences::Open(path_);
    Preferences::SetInt("a", 1);
    Preferences::SetString("b", "x");
    Preferences::Save();
    Preferences::DeleteKey("a");
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));

    Preferences::DeleteAll();
    Restart();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, UnusableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::vector<std::string> contents{
        "{\"a\": 1,",  R"([1, 2])",          R"({"a": true})",       R"({"a": null})", R"({"a": {"b": 1}})",
        R"({"a": 1e300})", R"({"a": 4294967296})", "",
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        ASSERT_TRUE(File::WriteAllText(path_, content));

        LogCapture capture;
        Preferences::Open(path_);
        EXPECT_FALSE(Preferences::HasKey("a"));

        const std::vector<std::string> aside = KeptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(File::ReadAllText(aside[0]), content);
        ASSERT_EQ(capture.lines().size(), 1u);
        const LogLine error = capture.lines()[0];
        EXPECT_EQ(error.level, LogLevel::Error);
        EXPECT_TRUE(error.text.starts_with(path_ + ": ")) << error.text;
        EXPECT_TRUE(error.text.ends_with("kept aside as " + aside[0])) << error.text;

        // The fresh store saves next to the kept file without touching it.
        Preferences::SetInt("fresh", 1);
        Preferences::Close();
        EXPECT_EQ(File::ReadAllText(aside[0]), content);
        EXPECT_TRUE(File::Exists(path_));
    }
}

TEST_F(PreferencesTest, ValuesTheFileCannotHoldAreRefused) {
    Preferences::Open(path_);
    LogCapture capture;
    Preferences::SetFloat("nan", std::nanf(""));
    Preferences::SetFloat("inf", std::numeric_limits<float>::infinity());
    Preferences::SetString("text", "\xff\xfe");
    Preferences::SetInt("\xc3", 1);
    Preferences::SetInt("kept", 1);
    EXPECT_EQ(capture.lines().size(), 4u);
    EXPECT_FALSE(Preferences::HasKey("nan"));
    EXPECT_FALSE(Preferences::HasKey("text"));

    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
    EXPECT_TRUE(KeptAside().empty());
}

}  // namespace
