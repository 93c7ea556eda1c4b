#include "app/capture/CarImageCapture.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer2D.h"
#include "support/Artefacts.h"
#include "support/TempDir.h"
#include "support/SceneRenderTest.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

class WindowFrame : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before the render system is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        renderSystem().SetCaptureFrames(true);
    }
    static Camera* WindowCamera() {
        SceneObject* object = SceneObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition({0.0f, 0.0f, -6.0f});
        auto* camera = object->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black;
        return camera;
    }
};

TEST_F(WindowFrame, OverlayPassesDrawOverTheMainCameraUntilRemoved) {
    WindowCamera();
    // Large enough to lie behind both sampled columns, so the left one shows what the overlay
    // covers and the right one that the scene is still drawn.
    Cube(Vector3::zero, Color::red, 4.0f);
    glm::ivec2 passSize{0};
    const auto token = renderSystem().AddOverlayPass([&passSize](Renderer2D& layer, int width, int height) {
        passSize = {width, height};
        // Fills the left half: the sample at kSize / 4 falls inside it, the one at kSize * 3 / 4
        // outside.
        layer.Draw({.rect = {0.0f, 0.0f, kSize / 2.0f, static_cast<float>(height)}, .color = {0.0f, 1.0f, 0.0f, 1.0f}});
    });
    RunFrames(1);
    const Image& frame = renderSystem().capturedFrame();
    ASSERT_EQ(frame.width(), kSize);
    EXPECT_EQ(passSize, glm::ivec2(kSize, kSize));
    EXPECT_EQ(frame.At(kSize / 4, kSize / 2), glm::u8vec4(0, 255, 0, 255)) << "the interface covers the scene";
    EXPECT_GT(frame.At(kSize * 3 / 4, kSize / 2).r, 50);

    renderSystem().RemoveOverlayPass(token);
    RunFrames(1);
    EXPECT_GT(renderSystem().capturedFrame().At(kSize / 4, kSize / 2).r, 50);
    EXPECT_EQ(renderSystem().capturedFrame().At(kSize / 4, kSize / 2).g, 0);
}

TEST_F(WindowFrame, APassMayRemoveItselfAndAddAnother) {
    int once = 0;
    int added = 0;
    // Captured by reference because the token is known only once AddOverlayPass has returned; a
    // copy would still hold 0 when the pass runs.
    RenderSystem::OverlayToken token = 0;
    token = renderSystem().AddOverlayPass([&](Renderer2D&, int, int) {
        ++once;
        renderSystem().RemoveOverlayPass(token);
        renderSystem().AddOverlayPass([&added](Renderer2D&, int, int) { ++added; });
    });
    RunFrames(3);
    EXPECT_EQ(once, 1);
    // Three, not two: the pass added during the first frame is already drawn in that frame, then
    // in the two that follow.
    EXPECT_EQ(added, 3);
}

TEST_F(WindowFrame, MainCameraFilmingIntoATargetLeavesTheWindowToTheInterface) {
    const Camera* camera = FilmingCamera({0.0f, 0.0f, -6.0f});
    Cube(Vector3::zero, Color::red);
    RunFrames(1);
    EXPECT_GT(camera->targetTexture->ReadPixels().At(kSize / 2, kSize / 2).r, 50);
    // The camera draws into its texture, so the window stays opaque black where the cube would be.
    EXPECT_EQ(renderSystem().capturedFrame().At(kSize / 2, kSize / 2), glm::u8vec4(0, 0, 0, 255));
}

// The racer binary itself, run off-screen.
class OffscreenRun : public OffscreenRenderTest {
protected:
    struct Result {
        int exitCode = -1;
        std::string output;
    };

    void SetUp() override {
        OffscreenRenderTest::SetUp();
        dir_ = UniqueTempDir("racer-offscreen");
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the binary through the shell and waits for it. Both output streams go to one log, which
    // the next run overwrites. The data folder is the same for each call in a test, so what one
    // run stores the next one finds unless the test removes it.
    Result Racer(const std::string& arguments) const {
        const std::filesystem::path log = dir_ / "output.txt";
        const std::string command = std::string(RACER_BINARY) + " --data-dir " + (dir_ / "data").string() + " " +
                                    arguments + " > " + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ostringstream output;
        output << std::ifstream(log).rdbuf();
        // A process that did not exit normally gives -1, which matches none of the exit codes the
        // tests expect.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output.str()};
    }

    std::filesystem::path dir_;
};

TEST_F(OffscreenRun, ScreenshotOfTheTestSceneHasTheWindowSize) {
    struct Case {
        std::string size;
        int width;
        int height;
    };
    for (const Case& c : {Case{"", 540, 960}, Case{"--size 200x300", 200, 300}}) {
        const std::string png = (dir_ / "shot.png").string();
        const Result run = Racer("--offscreen --frames 3 --screenshot " + png + " " + c.size);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        std::string error;
        const auto shot = Image::LoadPng(png, error);
        ASSERT_TRUE(shot) << error;
        EXPECT_EQ(shot->width(), c.width) << c.size;
        EXPECT_EQ(shot->height(), c.height) << c.size;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < shot->height(); y += 4) {
            for (int x = 0; x < shot->width(); x += 4) {
                const glm::u8vec4 p = shot->At(x, y);
                // Packs the four channels into one number so that the set counts distinct colours;
                // a blank picture would give 1. Sampling each fourth pixel both ways still leaves
                // 50 by 75 samples in the 200 by 300 picture.
                colours.insert(p.r << 24 | p.g << 16 | p.b << 8 | p.a);
            }
        }
        EXPECT_GT(colours.size(), 20u) << "sky, ground, lit shapes and text: " << c.size;
    }
}

TEST_F(OffscreenRun, ScreenshotThatCannotBeWrittenIsReportedByName) {
    // The folder is left unmade, so the picture has nowhere to be written.
    const std::string png = (dir_ / "missing" / "shot.png").string();
    const Result run = Racer("--offscreen --frames 1 --screenshot " + png);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(png), std::string::npos) << run.output;
}

// The race as a person sees it at three moments, each a run of its own on a fresh data folder;
// the pictures are kept among the test artefacts for a look.
TEST_F(OffscreenRun, RaceIsPicturedFromStartScreenToPlaceScreen) {
    enum class Ink { White, Green };
    struct Case {
        std::string picture;
        std::string arguments;
        std::string said;
        // A box, in pixels from the top left, that only this moment fills with this ink.
        int x0, y0, x1, y1;
        Ink ink;
        int atLeast;
    };
    const Case cases[] = {
        {"race_start_screen.png", "--scene 1 --frames 30", "scene 1 'Level_01'", 60, 580, 480, 640, Ink::White, 1500},
        // Twenty seconds in, the progress bar in the top bar has filled part way.
        {"race_hud.png", "--scene 1 --autoplay --seconds 20", "stopped short: the run ended first", 185, 40, 355, 62,
         Ink::Green, 300},
        // The continue button, pressable, under the place and its money.
        {"race_place_screen.png", "--scene 1 --autoplay --autoplay-until place-screen",
         "1 of 1 levels played to the place screen", 290, 725, 490, 775, Ink::Green, 6000},
    };
    for (const Case& c : cases) {
        const std::string png = ArtefactPath(c.picture);
        // Progress saved by the case before could change what this one shows, so the run starts
        // without a data folder.
        std::filesystem::remove_all(dir_ / "data");
        const Result run = Racer("--offscreen " + c.arguments + " --screenshot " + png);
        // The printed line tells that the run got to its moment; the exit code is not compared
        // here. A mismatch does not end the case, so the picture is still loaded and counted.
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        std::string error;
        const auto shot = Image::LoadPng(png, error);
        ASSERT_TRUE(shot) << c.picture << ": " << error << "\n" << run.output;
        ASSERT_EQ(shot->width(), 540);
        ASSERT_EQ(shot->height(), 960);
        int inked = 0;
        // The box leaves out its right and bottom edges: 290 to 490 by 725 to 775 is 10000 pixels,
        // of which the continue button must fill 6000.
        for (int y = c.y0; y < c.y1; ++y) {
            for (int x = c.x0; x < c.x1; ++x) {
                const glm::u8vec4 p = shot->At(x, y);
                const bool white = p.r > 200 && p.g > 200 && p.b > 200;
                const bool green = p.g > 150 && p.r < 120 && p.b < 120;
                inked += (c.ink == Ink::White ? white : green) ? 1 : 0;
            }
        }
        EXPECT_GE(inked, c.atLeast) << c.picture;
    }
}

namespace {
struct Box {
    int x0, y0, x1, y1;
};
using Ink = bool (*)(glm::u8vec4);
struct PictureCase {
    std::string picture;
    std::string arguments;
    std::string said;
    Box box;
    Ink ink;
    int atLeast;
};
bool White(glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Gold(glm::u8vec4 p) { return p.r > 150 && p.g > 100 && p.b < 90 && p.r > p.g; }
// The shield's and the flames' light blue over the grey road.
bool Cyan(glm::u8vec4 p) { return p.b > p.r + 40 && p.g > p.r + 25; }
// The race under a full-screen advert's dark blue backdrop; the bare road and its white lines are grey.
bool Dimmed(glm::u8vec4 p) { return p.r < 80 && p.g < 80 && p.b < 90 && p.b > p.r + 15; }

int Inked(const Image& shot, Box box, Ink ink) {
    int inked = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) inked += ink(shot.At(x, y)) ? 1 : 0;
    return inked;
}
}  // namespace

class RacePictures : public OffscreenRun {
protected:
    static constexpr const char* kOneOfEach = R"({"Nitro": 1, "Rocket": 1, "Shield": 1})";

    // Each picture a run of its own, with the power-ups `stock` holds; the picture, for more checks.
    std::optional<Image> Take(const PictureCase& c, const char* stock = kOneOfEach) {
        const std::string png = ArtefactPath(c.picture);
        std::filesystem::remove_all(dir_ / "data");
        std::filesystem::create_directories(dir_ / "data");
        std::ofstream(dir_ / "data" / "prefs.json") << stock;
        const Result run = Racer("--offscreen " + c.arguments + " --screenshot " + png);
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.picture << "\n" << run.output;
        std::string error;
        std::optional<Image> shot = Image::LoadPng(png, error);
        EXPECT_TRUE(shot) << c.picture << ": " << error << "\n" << run.output;
        if (shot) {
            EXPECT_GE(Inked(*shot, c.box, c.ink), c.atLeast) << c.picture;
        }
        return shot;
    }
};

// The countdown, coins and power-ups as a person sees them; kept among the test artefacts.
TEST_F(RacePictures, CountdownCoinsAndPowerUps) {
    const PictureCase cases[] = {
        // The first count, popped in, over the start screen.
        {"race_countdown.png", "--scene 1 --frames 64", "scene 1 'Level_01'", {140, 235, 400, 445}, White, 800},
        // Level 1's first row flying into the car.
        {"race_coins_pulled.png", "--scene 1 --autoplay --frames 560", "stopped short", {100, 150, 440, 700}, Gold, 400},
        {"race_rocket.png", "--scene 1 --autoplay --frames 240", "Rocket fired", {0, 0, 540, 960}, White, 1},
        {"race_nitro.png", "--scene 1 --autoplay --frames 70", "Nitro fired", {0, 520, 400, 840}, Cyan, 1500},
        {"race_shield.png", "--scene 2 --autoplay --frames 1411", "Shield fired", {100, 330, 440, 620}, Cyan, 2000},
    };
    for (const PictureCase& c : cases) Take(c);
}

// Its title over the bonus choices, after level 1's place screen.
TEST_F(RacePictures, LevelDoneScreen) {
    Take({"race_level_done.png", "--scene 1 --autoplay --autoplay-until level-done",
          "1 of 1 levels played to the level-done screen", {45, 165, 495, 235}, White, 1500});
}

// The house adverts over a race: the banner under the race screen, and the rewarded offer an
// empty power-up button opens, its countdown running over the dimmed race.
TEST_F(RacePictures, HouseAdvertsOverTheRace) {
    constexpr const char* kNothing = R"({"Nitro": 0, "Rocket": 0, "Shield": 0})";
    // Its gold line, where the road would be without it.
    Take({"race_banner.png", "--scene 1 --autoplay --frames 300", "stopped short", {150, 925, 390, 955}, Gold, 800},
         kNothing);

    // Level 2's first trap, with no shield in stock.
    const Box countdown{100, 805, 440, 855};
    const auto shot = Take({"race_rewarded_advert.png",
                            "--scene 2 --autoplay --autoplay-adverts --ad-watch person --frames 975",
                            "Shield offer taken", countdown, Dimmed, 8000},
                           R"({"Nitro": 1, "Rocket": 1, "Shield": 0})");
    ASSERT_TRUE(shot);
    // "REWARD IN n": the only white left there once the backdrop has dimmed the lane lines.
    EXPECT_GE(Inked(*shot, countdown, White), 1500);
}

// The car pictures the game ships are made by this command; one of them is kept over a
// checkerboard among the artefacts, where its transparent background shows.
TEST_F(OffscreenRun, CaptureCarImagesWritesATransparentPicturePerCar) {
    const std::filesystem::path out = dir_ / "CarImages";
    const Result run = Racer("--offscreen --capture-car-images " + out.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("wrote 18 car pictures"), std::string::npos) << run.output;
    // Five of the eighteen, among them an id with a space, which the file name keeps.
    for (const char* id : {"sport_1", "L200-Red Variant", "suv_1", "car11", "car18"}) {
        std::string error;
        const auto picture = Image::LoadPng((out / (std::string(id) + ".png")).string(), error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width(), CarImageCapture::kWidth);
        EXPECT_EQ(picture->height(), CarImageCapture::kHeight);
        int transparent = 0;
        int opaque = 0;
        // One pixel in four is looked at, hence the division by 4 in samples. Partly transparent
        // edge pixels count for neither side.
        for (int y = 0; y < picture->height(); y += 2)
            for (int x = 0; x < picture->width(); x += 2) {
                const int a = picture->At(x, y).a;
                transparent += a == 0 ? 1 : 0;
                opaque += a == 255 ? 1 : 0;
            }
        const int samples = picture->width() * picture->height() / 4;
        EXPECT_GT(transparent, samples / 4) << id << ": around the car";
        EXPECT_GT(opaque, samples / 5) << id << ": the car itself";
    }

    std::string error;
    const auto car = Image::LoadPng((out / "sport_1.png").string(), error);
    ASSERT_TRUE(car) << error;
    Image board(car->width(), car->height());
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) {
            // Squares of 16 pixels: at (20, 5) the sum is 1 + 0, odd, so grey; at (20, 20) it is 1
            // + 1, even, so white.
            const glm::vec4 under = ((x / 16 + y / 16) % 2 == 0) ? glm::vec4(255) : glm::vec4(190, 190, 190, 255);
            const glm::vec4 over(car->At(x, y));
            // Blends by the car's own alpha: a black pixel with alpha 51 has a = 0.2 and over
            // white gives 255 * 0.8 = 204. The result is written opaque, since the board fills
            // what was transparent.
            const float a = over.a / 255.0f;
            board.Set(x, y, glm::u8vec4(glm::round(glm::vec4(glm::vec3(over) * a + glm::vec3(under) * (1.0f - a), 255.0f))));
        }
    EXPECT_TRUE(board.WritePng(ArtefactPath("car_image_on_checkerboard.png"), error)) << error;
}

TEST_F(OffscreenRun, CaptureCarImagesIntoAFolderThatCannotBeMadeSaysWhich) {
    const std::filesystem::path blocker = dir_ / "file";
    // A plain file stands where the parent folder would be, so making the folder fails whatever
    // rights the user has. The temporary stream is closed at the end of the statement, before the
    // run starts.
    std::ofstream(blocker) << "x";
    const Result run = Racer("--offscreen --capture-car-images " + (blocker / "CarImages").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find((blocker / "CarImages").string()), std::string::npos) << run.output;
}
