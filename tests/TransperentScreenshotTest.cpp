/*
 * Checks how a transparent screenshot is named, where it is saved and what its pixels hold. The
 * name and folder tests need no scene. The headless fixture covers the case where no picture can
 * be made, and the rendering fixture draws a cube and compares the returned image with the PNG
 * read back from disk. The data folder is application-wide state, so a test that sets it resets it
 * before it ends.
 */
#include "garage/TransperentScreenshot.h"
#include "platform/app/Application.h"
#include "platform/log/LogCapture.h"
#include "support/EngineTest.h"
#include "support/SceneRenderTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Builds a fixed local time on one day, so that the expected file name can be written out in full.
std::tm At(int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    // Months in std::tm count from zero, so 11 is December and comes out as "12" in the name.
    t.tm_mon = 11;
    t.tm_mday = 24;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(TransperentScreenshotName, IsTheLocalTimeToTheSecondWithoutSlashesOrColons) {
    const std::string name = TransperentScreenshot::FileName(At(19, 5, 7));
    EXPECT_EQ(name, "Image2026-12-24 190507.png");
    EXPECT_EQ(name.find_first_of("/:"), std::string::npos);
    EXPECT_EQ(TransperentScreenshot::FileName(At(19, 5, 7)), name) << "two captures in one second share a name";
    EXPECT_NE(TransperentScreenshot::FileName(At(19, 5, 8)), name);
}

TEST(TransperentScreenshotFolder, IsSaveImagesBesideTheDataFolder) {
    // With the trailing slash, the standard parent_path() would give the data folder itself, so
    // both spellings must be shown to lead to the same sibling folder.
    for (const std::string data : {"/tmp/racer-data/racer", "/tmp/racer-data/racer/"}) {
        Application::SetDataFolder(data);
        EXPECT_EQ(TransperentScreenshot::Folder(), "/tmp/racer-data/SaveImages") << data;
    }
    Application::ResetForTests();
    std::filesystem::remove_all("/tmp/racer-data");
}

class HeadlessScreenshot : public EngineTest {};

TEST_F(HeadlessScreenshot, WithNothingToDrawWithIsEmptyAndWritesNoFile) {
    SceneObject::Create("Main Camera")->SetTag("MainCamera");
    Camera::main();
    const std::filesystem::path file = UniqueTempDir("racer-shot") / "shot.png";
    LogCapture log;
    EXPECT_TRUE(TransperentScreenshot::SaveScreenshotToFile(file.string()).empty());
    EXPECT_FALSE(std::filesystem::exists(file));
    // The empty image alone does not say which capture failed, so the log has to name the file.
    EXPECT_TRUE(log.AnyLineContains(file.string()));
}

class CapturedScreenshot : public SceneRenderTest {};

TEST_F(CapturedScreenshot, KeepsTheCameraSizeAndAlphaZeroWhereNothingWasDrawn) {
    SceneObject* object = SceneObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0.0f, 0.0f, -6.0f});
    auto* camera = object->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    // The clear colour has zero alpha, so pixels the cube does not cover must stay fully
    // transparent in the picture.
    camera->backgroundColor = Color::clear;
    Cube(Vector3::zero, Color::red, 1.5f);

    const std::filesystem::path dir = UniqueTempDir("racer-shot");
    std::filesystem::create_directories(dir);
    const std::string file = (dir / TransperentScreenshot::FileName(At(10, 0, 0))).string();
    const Image shot = TransperentScreenshot::SaveScreenshotToFile(file);
    EXPECT_EQ(camera->targetTexture, nullptr) << "the camera draws to the screen again";
    std::string error;
    const auto saved = Image::LoadPng(file, error);
    ASSERT_TRUE(saved) << error;
    // The same checks run on the returned image and on the decoded file, so alpha lost while
    // writing the PNG would show up too.
    for (const Image* image : {&shot, &*saved}) {
        ASSERT_EQ(image->width(), kSize);
        ASSERT_EQ(image->height(), kSize);
        EXPECT_EQ(image->At(1, 1).a, 0) << "the clear colour's alpha";
        EXPECT_EQ(image->At(kSize - 2, kSize - 2).a, 0);
        EXPECT_EQ(image->At(kSize / 2, kSize / 2).a, 255) << "the cube";
        EXPECT_GT(image->At(kSize / 2, kSize / 2).r, 50);
    }
    std::filesystem::remove_all(dir);

    // The scene's own control: into SaveImages beside the data folder, made when missing.
    const std::filesystem::path data = UniqueTempDir("racer-shot-data") / "racer";
    Application::SetDataFolder(data.string());
    SceneObject::Create("Capture")->AddComponent<TransperentScreenshot>()->TakeScreenShotAndSave();
    const std::filesystem::path folder = data.parent_path() / "SaveImages";
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    int pictures = 0;
    // The name holds the time of capture, which the test cannot know, so the picture is recognised
    // by its prefix and extension.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        pictures += entry.path().filename().string().starts_with("Image") && entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_EQ(pictures, 1);
    Application::ResetForTests();
    std::filesystem::remove_all(data.parent_path());
}

}  // namespace
