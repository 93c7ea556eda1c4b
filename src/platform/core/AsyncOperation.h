#pragma once

// Progress of an asynchronous scene load.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
    bool allowSceneActivation = true;
};
