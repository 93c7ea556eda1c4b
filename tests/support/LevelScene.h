#pragma once

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/Preferences.h"
#include "race/Finish.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "scenes/RaceLevelScene.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"
#include "tracking/RaceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A shipped level built as the game builds it, on a data folder of its own, two frames in.
// The start-up and garage scenes it may leave for are empty.
class LevelScene : public EngineTest {
protected:
    void LoadLevel(int level, const std::string& folderPrefix) {
        dataDir = UniqueTempDir(folderPrefix);
        std::filesystem::remove_all(dataDir);
        Application::SetDataFolder(dataDir.string());
        Preferences::Open((dataDir / "prefs.json").string());
        Engine::Get().RegisterScene(level, (level < 10 ? "Level_0" : "Level_") + std::to_string(level),
                                    [level](Scene& scene) { RaceLevelScene::Build(scene, level); });
        for (const int scene : {SceneIndex::kStartup, SceneIndex::kGarage})
            Engine::Get().RegisterScene(scene, "Scene" + std::to_string(scene), [](Scene&) {});
        Engine::Get().LoadSceneNow(level);
        RunFrames(2);
        ASSERT_TRUE(GameManager::inst);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Preferences::DeleteAll();
        Preferences::Close();
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
};
