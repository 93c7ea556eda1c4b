/*
 * Exercises Preferences as a store backed by a JSON file: what it writes, what it reads back after
 * a restart and how it treats damage. Tests work in a temporary folder and look at the returned
 * values, the files left there and the captured log lines. A file that cannot be read as an object
 * is moved aside whole and the store starts empty, while a bad value costs just its own key. A
 * path that is not a regular file is left alone, and saving to it fails.
 */
#include "platform/log/LogCapture.h"
#include "platform/storage/File.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StorageStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

class PreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so path_ can only be built after the
        // call.
        folder_ = testing::TempDir() + "racer-prefs-XXXXXX";
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        path_ = folder_ + "/prefs.json";
    }
    void TearDown() override {
        // Close can still write pending changes, so it has to come before the folder is removed.
        Preferences::Close();
        std::filesystem::remove_all(folder_);
    }

    // Acts as quitting and starting again: Close writes what is pending and Open reads it back
    // from disk.
    void Restart() {
        Preferences::Close();
        Preferences::Open(path_);
    }

    // Directory order is unspecified, so callers check that there is exactly one file before they
    // use the first.
    std::vector<std::string> KeptAside() const {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) paths.push_back(entry.path());
        return paths;
    }

    // Compares byte for byte through a plain stream, because one of the compared files is longer
    // than File::kReadLimit.
    static bool Holds(const std::string& path, const std::string& content) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text == content;
    }

    // Opens a fresh folder's file that holds "Coins" as `value` between two good keys, which
    // must cost "Coins" alone; returns the file's text.
    std::string OpenWithCoins(const std::string& value) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        // The value is pasted in as raw text, so an unclosed one runs straight into the next key.
        // With "van the reader has to end the damage before skipedCars, or that key would be lost
        // too. The \n is a JSON escape here and comes back as a real line break.
        const std::string content = R"({"Nitro": 3, "Coins": )" + value + R"(, "skipedCars": "van_1\n"})";
        EXPECT_TRUE(File::WriteAllText(path_, content));
        Preferences::Open(path_);
        EXPECT_FALSE(Preferences::HasKey("Coins"));
        EXPECT_EQ(Preferences::GetInt("Nitro"), 3);
        EXPECT_EQ(Preferences::GetString("skipedCars"), "van_1\n");
        return content;
    }

    std::string folder_;
    std::string path_;
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
    Preferences::Open(path_);
    const std::vector<int> ints{0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // These are compared exactly after the restart, so the file needs enough digits to restore
    // each float, down to the smallest denormal.
    const std::vector<float> floats{0.1f, 3.0f, -2.5e-7f, std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::denorm_min()};
    const std::vector<std::string> strings{"", "Schüssel", "quote \" backslash \\ newline \n"};
    for (size_t i = 0; i < ints.size(); ++i) Preferences::SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) Preferences::SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) Preferences::SetString("string" + std::to_string(i), strings[i]);
    // Keys that differ only in case are separate entries.
    Preferences::SetInt("Money", 100);
    Preferences::SetInt("money", 5);
    ASSERT_TRUE(Preferences::Save());

    Restart();
    // The defaults 42 and "default" differ from each stored value, so a lost key cannot pass as a
    // kept one.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Preferences::GetInt("int" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(Preferences::GetFloat("float" + std::to_string(i), 42.f), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(Preferences::GetString("string" + std::to_string(i), "default"), strings[i]);
    EXPECT_EQ(Preferences::GetInt("Money"), 100);
    EXPECT_EQ(Preferences::GetInt("money"), 5);
    EXPECT_FALSE(Preferences::HasKey("MONEY"));

    // The file keeps each type: the whole float is still written as one.
    EXPECT_NE(File::ReadAllText(path_)->find("\"float1\": 3.0"), std::string::npos);
    // A number is read in the other number form when that loses nothing (a hand edit may
    // write 5.0 for 5); never as a string, and a string never as a number.
    EXPECT_EQ(Preferences::GetInt("float1", 7), 3);
    // float0 holds 0.1, which no integer can express, so the default 7 comes back, whereas 3.0
    // reads as 3 without loss.
    EXPECT_EQ(Preferences::GetInt("float0", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("int0", 7.f), 0.f);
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
    // Setting the value already stored and deleting an unknown key both count as no change, so
    // Save reports success without writing.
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
    // No Save follows either deletion in this test, so the Close inside Restart has to write them.
    Preferences::DeleteKey("a");
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));

    Preferences::DeleteAll();
    Restart();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, UnusableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Covers a missing colon, a top-level array both flat and nested 100 deep, an empty file and
    // one over the read limit.
    const std::vector<std::string> contents{
        "{\"a\" 1}", R"([1, 2])", "", std::string(100, '[') + std::string(100, ']'),
        // Larger than any preference file: damage, not data.
        "{\"a\": \"" + std::string(File::kReadLimit, 'x') + "\"}",
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content.substr(0, 60));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        ASSERT_TRUE(File::WriteAllText(path_, content));

        LogCapture capture;
        Preferences::Open(path_);
        EXPECT_FALSE(Preferences::HasKey("a"));

        const std::vector<std::string> aside = KeptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(Holds(aside[0], content));
        // One damaged file gives exactly one error line, which starts with the path and ends with
        // the name of the kept copy, so the player's data can be found again.
        ASSERT_EQ(capture.lines().size(), 1u) << capture.lines().back().text.substr(0, 200);
        const LogLine error = capture.lines()[0];
        EXPECT_EQ(error.level, LogLevel::Error);
        EXPECT_TRUE(error.text.starts_with(path_ + ": ")) << error.text;
        EXPECT_TRUE(error.text.ends_with("kept aside as " + aside[0])) << error.text;

        // The fresh store saves next to the kept file without touching it.
        Preferences::SetInt("fresh", 1);
        // Close does the saving here, as no Save was called after the new value was set.
        Preferences::Close();
        EXPECT_TRUE(Holds(aside[0], content));
        EXPECT_TRUE(File::Exists(path_));
    }
}

TEST_F(PreferencesTest, AnOddValueCostsOnlyItsOwnKey) {
    struct Case {
        const char* value;
        const char* held;
    };
    // The second column is the value as the log prints it. 1e300 fits a double and is printed back
    // as 1e+300, while 1e400 is beyond that range and appears as written. 4294967296 is 2 to the
    // power 32, too large for an int.
    const Case cases[] = {
        {"true", "true"},         {"null", "null"},   {R"({"b": 1})", "an object"}, {"[1]", "an array"},
        {"1e300", "1e+300"},      {"1e400", "1e400"}, {"-1e400", "-1e400"},         {"4294967296", "4294967296"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        LogCapture capture;
        const std::string content = OpenWithCoins(c.value);
        EXPECT_TRUE(KeptAside().empty());
        ASSERT_EQ(capture.lines().size(), 1u);
        const std::string line = capture.lines()[0].text;
        EXPECT_TRUE(line.starts_with(path_ + ": \"Coins\": held " + c.held)) << line;
        EXPECT_TRUE(line.ends_with("used the default")) << line;
        // Nothing changed, so the file is left as it was.
        Preferences::Close();
        EXPECT_EQ(File::ReadAllText(path_), content);
    }
}

// Damage in the text of one value costs that key alone; the first save keeps the file as it
// was aside, once, before replacing it.
TEST_F(PreferencesTest, ADamagedValueCostsOnlyItsOwnKeyAndTheFileIsKeptBeforeItIsReplaced) {
    struct Case {
        std::string value;
        const char* held;
    };
    // In "van\" the last quote is escaped, so the string does not end where it seems to. Seventy
    // nested arrays are well-formed but still treated as damage, so nesting has a limit below
    // that, and long text is cut short in the log.
    const Case cases[] = {
        {"NaN", "NaN"},
        {"-Infinity", "-Infinity"},
        {R"("van\q")", R"("van\q")"},
        {R"("van)", R"("van)"},
        {R"("van\")", R"("van\")"},
        {"[1, 2", "[1, 2"},
        {"{\"b\": 1]", "{\"b\": 1]"},
        {std::string(70, '[') + std::string(70, ']'), "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
        {"", "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        LogCapture capture;
        const std::string content = OpenWithCoins(c.value);
        EXPECT_TRUE(capture.AnyLineContains(path_ + ": \"Coins\": held " + c.held + " (not valid JSON); used the default"));
        EXPECT_TRUE(KeptAside().empty()) << "reading alone moves nothing";

        Preferences::SetInt("Coins", 7);
        ASSERT_TRUE(Preferences::Save());
        Preferences::SetInt("Coins", 8);
        ASSERT_TRUE(Preferences::Save());
        // There is one file after two saves, holding the text from before the first. The second
        // save replaced a file the store had written itself, so it kept no further copy.
        const std::vector<std::string> aside = KeptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(Holds(aside[0], content));
        Restart();
        EXPECT_EQ(Preferences::GetInt("Coins"), 8);
        EXPECT_EQ(Preferences::GetInt("Nitro"), 3);
    }
}

// A key whose own text is damaged names nothing the game asks for: it is left out, and what
// is read saves back.
TEST_F(PreferencesTest, AKeyWithDamagedTextIsLeftOutAndTheRestSavesBack) {
    ASSERT_TRUE(File::WriteAllText(path_, "{\"Nitro\": 3, \"k\\ud80\": 1, \"s\xdaipedCars\": \"x\", \"Coins\": 5,}"));
    Preferences::Open(path_);
    EXPECT_EQ(Preferences::GetInt("Nitro"), 3);
    EXPECT_EQ(Preferences::GetInt("Coins"), 5);
    Preferences::SetInt("Rocket", 1);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("Nitro"), 3);
    EXPECT_EQ(Preferences::GetInt("Rocket"), 1);
    // Saving drops the damaged keys from the file, so the original has to be kept aside first.
    EXPECT_EQ(KeptAside().size(), 1u);
}

TEST_F(PreferencesTest, AWholeNumberWrittenAsAStringReadsAsAnInteger) {
    // "5.0" counts as whole and gives 5. A fraction, trailing letters and a leading space all fall
    // back to -1, although strtol would skip that space.
    ASSERT_TRUE(File::WriteAllText(path_, R"({"a": "3587", "b": "-2", "c": "5.0", "d": "5.5", "e": "12abc", "f": " 4"})"));
    Preferences::Open(path_);
    EXPECT_EQ(Preferences::GetInt("a", -1), 3587);
    EXPECT_EQ(Preferences::GetInt("b", -1), -2);
    EXPECT_EQ(Preferences::GetInt("c", -1), 5);
    EXPECT_EQ(Preferences::GetInt("d", -1), -1);
    EXPECT_EQ(Preferences::GetInt("e", -1), -1);
    EXPECT_EQ(Preferences::GetInt("f", -1), -1);
    EXPECT_EQ(Preferences::GetString("a"), "3587") << "still the string it was";
}

TEST_F(PreferencesTest, AFileThatIsNoFileIsNeitherReadNorReplaced) {
    const auto fifo = [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); };
    const auto folder = [](const std::string& path) { std::filesystem::create_directory(path); };
    const auto endless = [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); };
    // Runs the same steps on a named pipe, a folder and a link to an endless device.
    for (const auto& make : std::vector<std::function<void(const std::string&)>>{fifo, folder, endless}) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        make(path_);
        // The failure flag outlives a single store, so it is cleared before each case and once
        // more at the end to keep it out of later tests.
        StorageStatus::ResetForTests();
        LogCapture capture;
        // Neither waits for a writer on the pipe nor reads the endless device.
        Preferences::Open(path_);
        Preferences::SetInt("Coins", 5);
        // Setting a value is still allowed; it is Save that reports the failure.
        EXPECT_FALSE(Preferences::Save());
        Preferences::Close();
        EXPECT_TRUE(StorageStatus::Failed());
        EXPECT_TRUE(capture.AnyLineContains(path_));
        EXPECT_TRUE(KeptAside().empty());
        EXPECT_FALSE(File::Exists(path_)) << "still not a regular file";
    }
    StorageStatus::ResetForTests();
}

TEST_F(PreferencesTest, ValuesTheFileCannotHoldAreRefused) {
    Preferences::Open(path_);
    LogCapture capture;
    Preferences::SetFloat("nan", std::nanf(""));
    Preferences::SetFloat("inf", std::numeric_limits<float>::infinity());
    // The byte 0xff never occurs in UTF-8, and the key on the next line is a lead byte with
    // nothing after it, so neither could be written as JSON text.
    Preferences::SetString("text", "\xff\xfe");
    Preferences::SetInt("\xc3", 1);
    Preferences::SetInt("kept", 1);
    // One line for each of the four refusals and none for the good key.
    EXPECT_EQ(capture.lines().size(), 4u);
    EXPECT_FALSE(Preferences::HasKey("nan"));
    EXPECT_FALSE(Preferences::HasKey("text"));

    // A refused value must not block the rest, so the save succeeds and the good key survives the
    // restart.
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
    EXPECT_TRUE(KeptAside().empty());
}

}  // namespace
