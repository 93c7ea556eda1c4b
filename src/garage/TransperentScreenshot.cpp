/*
 * Renders the main camera once into a target of its own, reads the pixels back and, on request,
 * writes them as a PNG. The captures share one private routine that reports failure as an empty
 * image, which the saving path checks before it writes.
 */
#include "garage/TransperentScreenshot.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

Image TransperentScreenshot::Screenshot() {
    Camera* camera = Camera::main();
    RenderSystem* renderer = Engine::Get().FindSystem<RenderSystem>();
    if (!camera || !renderer) {
        // If the camera exists, the renderer must be what is missing, so the camera alone picks
        // the message.
        Debug::LogError(camera ? "screenshot: nothing draws in this run (headless)" : "screenshot: no main camera");
        return {};
    }
    const int w = camera->pixelWidth();
    const int h = camera->pixelHeight();
    std::string error;
    std::shared_ptr<RenderTarget> target = renderer->CreateTarget(w, h, error);
    if (!target) {
        Debug::LogError("screenshot: " + error);
        return {};
    }
    // The camera's own target is set aside for a single render and put back below, even when it is
    // null; without that the camera would go on drawing into the capture target.
    std::shared_ptr<RenderTarget> screen = std::move(camera->targetTexture);
    camera->targetTexture = target;
    camera->Render();
    Image shot = target->ReadPixels();
    camera->targetTexture = std::move(screen);
    return shot;
}

Image TransperentScreenshot::TakeScreenShot() { return Screenshot(); }

Image TransperentScreenshot::SaveScreenshotToFile(const std::string& fileName) {
    Image shot = Screenshot();
    std::string error;
    if (shot.empty())
        Debug::LogError("screenshot: nothing captured, '" + fileName + "' not written");
    else if (!shot.WritePng(fileName, error))
        Debug::LogError("screenshot: " + error);
    // The picture is returned even when writing it failed, so a non-empty result does not prove
    // there is a file.
    return shot;
}

void TransperentScreenshot::TakeScreenShotAndSave() {
    const std::string folder = Folder();
    std::error_code error;
    // A folder that already exists is no error here, so repeated captures pass.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Debug::LogError("screenshot: folder '" + folder + "' cannot be made: " + error.message());
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SaveScreenshotToFile((std::filesystem::path(folder) / FileName(local)).string());
}

std::string TransperentScreenshot::FileName(const std::tm& localTime) {
    std::array<char, 64> text{};
    std::strftime(text.data(), text.size(), "%Y/%m/%d %H:%M:%S", &localTime);
    std::string stamp = text.data();
    // A "/" would split the name into folders. For 5 March 2024, 14:07:09 the result is
    // "Image2024-03-05 140709.png".
    std::replace(stamp.begin(), stamp.end(), '/', '-');
    std::erase(stamp, ':');
    return "Image" + stamp + ".png";
}

std::string TransperentScreenshot::Folder() {
    const std::filesystem::path data = std::filesystem::path(Application::dataFolder()).lexically_normal();
    // A trailing slash leaves the path without a file name, so one more step up is needed:
    // "/game/data" and "/game/data/" both give "/game".
    const std::filesystem::path parent = data.has_filename() ? data.parent_path() : data.parent_path().parent_path();
    return (parent / "SaveImages").string();
}
