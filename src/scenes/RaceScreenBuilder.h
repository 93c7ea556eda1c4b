#pragma once

class Scene;
class UIInstaller;
class UIManager;

// The race screen of a race scene, for a portrait phone laid out on the 1080 x 1920 reference:
// a top bar with the level, the progress bar and the live position; the coin counters and
// hearts below it; the speedometer bottom left and the nitro, rocket and shield buttons bottom
// right; the start screen's play prompt with its garage and settings buttons; and the place,
// level-done, level-failed, new-car, skip, settings and unique-car panels, all hidden at first.
//
// Labels use best fit, and only buttons and modal panels catch the pointer, so a touch on the
// open road always reaches the driving input.
struct RaceScreenBuilder {
    // Into `scene`: the race screen template (a "UIManager" object holding the "Canvas"), the
    // UIInstaller that makes the live screen from it, an EventSystem and a GotMoneyCounter.
    static UIInstaller& Build(Scene& scene);
    // The template alone, with the flying dollar's template beside it.
    static UIManager& BuildTemplate(Scene& scene);
};
