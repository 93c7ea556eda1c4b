/*
 * Forwards scene loading calls to the single Engine instance and keeps no state, so the outcome,
 * failure included, is whatever the engine returns.
 */
#pragma once

#include "platform/core/Engine.h"

// Scene loading under the names game code expects.
struct SceneManager {
    static bool LoadScene(int buildIndex) { return Engine::Get().LoadScene(buildIndex); }
    static bool LoadScene(const std::string& name) { return Engine::Get().LoadScene(name); }
    static std::shared_ptr<SceneLoadProgress> LoadSceneAsync(int buildIndex) {
        return Engine::Get().LoadSceneAsync(buildIndex);
    }
    static Scene& GetActiveScene() { return Engine::Get().activeScene(); }
};
