#pragma once

// The scene shown when no scene is asked for: lit primitives on a plane, fog, smoke and a line
// of interface text, to check rendering at a glance and in screenshots.
constexpr int kTestSceneIndex = 100;

void RegisterTestScene();
