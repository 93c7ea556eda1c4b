#pragma once

#include "platform/core/Component.h"
#include "platform/render/Image.h"

#include <ctime>
#include <string>

// Captures what the main camera sees, alpha and all: a car filmed against a clear colour with
// alpha 0 and nothing behind it comes out on a transparent background. Only a scene's own
// control calls it; the game's flow never does.
class TransperentScreenshot final : public Behaviour<TransperentScreenshot> {
public:
    // Empty (logged) when there is no main camera or nothing to draw with (headless runs).
    static Image TakeScreenShot();
    // Also writes the picture as a PNG; a file that cannot be written is logged by name.
    static Image SaveScreenshotToFile(const std::string& fileName);
    // Into the folder "SaveImages" beside the data folder, named after the local time.
    void TakeScreenShotAndSave();

    // "Image" + the date and time, "/" written as "-" and ":" left out, + ".png": to the
    // second, so two captures within one second share a name and the later one wins.
    static std::string FileName(const std::tm& localTime);
    static std::string Folder();

private:
    static Image Screenshot();
};
