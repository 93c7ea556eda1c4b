#include "app/drive-test/DriveTestRun.h"

#include "app/cli/LaunchOptions.h"
#include "app/drive-test/DriveTest.h"
#include "app/run/GameRun.h"

#include <iostream>

int RunDriveTest(const LaunchOptions& options) {
    GameRun run(options);
    if (!run.opened()) return 1;
    run.ShowGame();
    const auto drive = DriveTest::Register(*options.driveTest, options.driveSpeed, true);
    // A non-zero code from Play is passed on before anything is printed.
    if (const int exitCode = run.Play(DriveTest::kSceneIndex, DriveTest::kRealSecondsLimit)) return exitCode;
    DriveTest::Print(*drive, std::cout);
    // Called ahead of the verdict: inside the condition, a stuck car would short-circuit the ||
    // and skip Finish.
    const bool pictured = run.Finish().pictured;
    return drive->AnyStuck() || !pictured ? 1 : 0;
}
