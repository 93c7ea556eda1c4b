#pragma once

#include "economy/CarCatalog.h"
#include "economy/SaveFile.h"
#include "economy/SaveState.h"
#include "garage/GarageController.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "race/GameConstants.h"
#include "platform/core/SceneObject.h"
#include "scenes/GarageScene.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The real garage scene on a save the test writes, in a data folder of the test's own. Level
// scenes are empty stand-ins, so leaving the garage shows where it went without building a track.
class GarageFixture {
protected:
    void OpenDataFolder() {
        dataDir_ = UniqueTempDir("racer-garage");
        Application::ResetForTests();
        Application::SetDataFolder(dataDir_.string());
        Preferences::Open((dataDir_ / "prefs.json").string());
        Preferences::DeleteAll();
    }
    void CloseDataFolder() {
        Preferences::DeleteAll();
        Preferences::Close();
        Application::ResetForTests();
        std::filesystem::remove_all(dataDir_);
    }

    static void RegisterGarage() {
        Engine& engine = Engine::Get();
        engine.RegisterScene(SceneIndex::kGarage, "Garage", GarageScene::Build);
        for (int level = SceneIndex::kFirstLevel; level <= SceneIndex::kLastLevel; ++level)
            engine.RegisterScene(level, "Level_" + std::to_string(level), [](Scene&) {});
    }

    // A first start's save: every car in the catalogue, the first one owned and driven.
    static SaveManger::SaveState FreshSave(int32_t money, int32_t lvlIndex = 2) {
        const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
        EXPECT_TRUE(loaded.catalog) << loaded.error;
        SaveManger::SaveState save;
        for (const CarModel& model : loaded.catalog->allCars()) save.m_carsStats.push_back(model.ToSaveStats());
        save.m_boughtCars = {loaded.catalog->cars.front().m_carName};
        save.currentCarName = loaded.catalog->cars.front().m_carName;
        save.m_money = money;
        save.lvlIndex = lvlIndex;
        save.lvlCount = lvlIndex;
        return save;
    }
    static void Write(const SaveManger::SaveState& save) {
        ASSERT_TRUE(SaveManger::SaveFile::Write(SaveManger::SaveFile::Path(), save));
    }
    static SaveManger::SaveState Saved() {
        return SaveManger::SaveFile::Read(SaveManger::SaveFile::Path()).state;
    }

    // Loads the garage on `save` and runs its first frame.
    static GarageController& Open(const SaveManger::SaveState& save) {
        Write(save);
        Engine::Get().LoadSceneNow(SceneIndex::kGarage);
        Engine::Get().Frame(1.0f / 60.0f);
        EXPECT_TRUE(GarageController::instance);
        return *GarageController::instance;
    }

    // The garage's screen, whose widgets tests find by their entries in its table.
    static const SceneObject& GarageScreen() {
        const SceneObject* canvas = SceneObject::Find("Canvas");
        EXPECT_NE(canvas, nullptr) << "no garage screen";
        return *canvas;
    }

    std::filesystem::path dataDir_;
};
