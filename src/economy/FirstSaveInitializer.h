#pragma once

#include "economy/SaveManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

class SceneObject;

// Start-up scene (build index 0): gives the first-start power-up stock once per install,
// makes sure the save file exists and knows every car model, then moves on to scene 17.
class FirstSaveInitializer : public Behaviour<FirstSaveInitializer> {
public:
    static constexpr int kNextScene = 17;

    void Awake() override { InitializeSave(); }
    void Start() override { LoadCurrentLevel(); }

    // Every car model, each carrying a CarStats; the first is the car a new player gets.
    std::vector<Ref<SceneObject>> cars;
    Ref<SaveManger::SaveManager> manager;

private:
    void InitializeSave();
    void LoadCurrentLevel();
};
