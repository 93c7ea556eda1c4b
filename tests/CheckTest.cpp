/*
 * Breaks promises on purpose and compares what gets reported: a check that logs and returns a
 * fallback, a check that ends the program, and handles dereferenced when destroyed or unset.
 * LapsOf leaves the line of its own check in checkLine, so it has to run before a test builds the
 * expected message from it.
 */
#include "platform/core/Check.h"
#include "platform/core/Object.h"
#include "platform/log/LogCapture.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct Marker : Behaviour<Marker> {
    int laps = 0;
};

int checkLine = 0;
int LapsOf(const Marker* marker) {
    // The check has to stay on the very next line; anything put between them makes the expected
    // message name the wrong line.
    checkLine = __LINE__ + 1;
    CHECK_OR_RETURN(marker, -1);
    return marker->laps;
}

void Steer(const Marker* marker) { CHECK_OR_STOP(marker != nullptr); }

// The sanitizer's stack names the file and line of the dereference; glibc's names functions only.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kCallSite = "(.|\n)*tests/CheckTest.cpp:[0-9]+";
#else
constexpr const char* kCallSite = "";
#endif

using Checks = EngineTest;
// Run in a fresh process: the engine's worker threads make a forked child unsafe.
class ChecksDeathTest : public EngineTest {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EngineTest::SetUp();
    }
};
}  // namespace

TEST_F(Checks, ABrokenPromiseNamesTheFileTheLineAndWhatWasExpectedOnce) {
    LogCapture log;
    EXPECT_EQ(LapsOf(nullptr), -1);
    // The same site fails again: the fallback still comes back, but the log must not grow.
    EXPECT_EQ(LapsOf(nullptr), -1);
    EXPECT_EQ(log.lines(), (std::vector<LogLine>{{LogLevel::Error, "tests/CheckTest.cpp:" + std::to_string(checkLine) +
                                                                    ": expected marker"}}))
        << "once per site, not once a frame";
    Marker kept;
    kept.laps = 3;
    EXPECT_EQ(LapsOf(&kept), 3);
}

TEST_F(ChecksDeathTest, CheckOrStopStopsTheProgramSayingWhere) {
    EXPECT_DEATH(Steer(nullptr), "tests/CheckTest.cpp:[0-9]+: expected marker != nullptr; stopping");
}

TEST_F(ChecksDeathTest, ADeadHandleSaysWhichTypeAndWhereInsteadOfCrashingSilently) {
    SceneObject* car = SceneObject::Create("car");
    Ref<Marker> marker = car->AddComponent<Marker>();
    DestroyNow(car);
    ASSERT_FALSE(marker) << "reading it is still fine";
    // The child process repeats the test from its start, so the handle is dead there too.
    EXPECT_DEATH(marker->laps = 1,
                 std::string("dead handle to \\(anonymous namespace\\)::Marker dereferenced: its object was destroyed") +
                     kCallSite);
    const Ref<Marker> never;
    EXPECT_DEATH((void)(*never).laps, "empty handle to \\(anonymous namespace\\)::Marker dereferenced: it was never set");
}
