#pragma once

// Progress of an asynchronous scene load.
struct SceneLoadProgress {
    bool isDone = false;
    float progress = 0.0f;
    bool activateWhenReady = true;
};
