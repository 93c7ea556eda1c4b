#include "platform/camera/FollowCamera.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "race/GameConstants.h"
#include "support/LevelScene.h"
#include "support/OutcomeRace.h"
#include "tracking/CarCollition.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kSecond = 60;  // frames of 1/60 s of real time
// Past the grace after a lost heart, and past its burst on the screen.
constexpr int kGraceFrames = static_cast<int>(HeartLoss::kGrace * kSecond) + 1;

// Bumps handed straight to the player's CarCollition in a race at time scale 1.5.
class CarBumps : public OutcomeRace {
protected:
    void SetUp() override {
        OutcomeRace::SetUp();
        game_ = &Race(4, 4, 500);
        game_->hasHearts = true;
        // Both spellings are added to the scene before an obstacle carries them. They differ only
        // in case, which the tag test needs.
        for (const char* tag : {Tag::kBadStuff, "Badstuff"}) SceneManager::GetActiveScene().AddTag(tag);
    }

    // An obstacle, or one more collider on `body` when given.
    static BoxCollider& Obstacle(const std::string& tag, SceneObject* body = nullptr) {
        SceneObject* object = body ? body->CreateChild("part") : SceneObject::Create("obstacle");
        object->SetTag(tag);
        return *object->AddComponent<BoxCollider>();
    }
    void Bump(Collider& other) {
        Collision collision;
        collision.collider = &other;
        car().OnCollisionEnter(collision);
    }
    void Leave(Collider& other) {
        Collision collision;
        collision.collider = &other;
        car().OnCollisionExit(collision);
    }
    CarCollition& car() { return *game_->currentCar; }
    std::vector<bool> HeartsShown() const {
        std::vector<bool> shown;
        for (const Ref<UI::Image>& heart : game_->_uiManager->hearts) shown.push_back(heart->sceneObject().activeSelf());
        return shown;
    }

    GameManager* game_ = nullptr;
};

// Three obstacles, each after the grace of the heart before: one heart each, and the last
// loses the race, which then stands still and takes nothing more.
TEST_F(CarBumps, ThreeObstaclesTakeTheThreeHeartsAndTheLastLosesTheRace) {
    const std::vector<std::vector<bool>> shown{{true, true, false}, {true, false, false}, {false, false, false}};
    for (int bump = 0; bump < 3; ++bump) {
        LogCapture log;
        Bump(Obstacle(Tag::kBadStuff));
        EXPECT_EQ(game_->heartsAmount, 2 - bump);
        EXPECT_TRUE(log.Contains("hearts amount " + std::to_string(2 - bump)));
        EXPECT_EQ(game_->_uiManager->levelFailed->activeSelf(), bump == 2);
        RunFrames(kGraceFrames);
        EXPECT_EQ(HeartsShown(), shown[bump]);
    }
    EXPECT_EQ(car().history.size(), 3u);
    EXPECT_TRUE(game_->RaceStopped());
    EXPECT_FALSE(game_->gameStarted);

    LogCapture log;
    Bump(Obstacle(Tag::kBadStuff));
    EXPECT_FALSE(log.Contains("OnLoose")) << "a lost race is not lost again";
    EXPECT_EQ(game_->heartsAmount, 0) << "never below none";
    EXPECT_TRUE(game_->_uiManager->levelFailed->activeSelf());
}

TEST_F(CarBumps, OneColliderCountsAgainOnlyThreeSecondsOfRealTimeAfterItCounted) {
    ASSERT_EQ(Time::timeScale, 1.5f);
    BoxCollider& crate = Obstacle(Tag::kBadStuff);
    struct Step {
        int framesBefore;
        int heartsAfter;
    };
    // 0 s counts; 1 s and 2 s (3 s of game time) do not; 3 s after the first one counts again.
    for (const Step step : {Step{0, 2}, Step{kSecond, 2}, Step{kSecond, 2}, Step{kSecond + 1, 1}}) {
        RunFrames(step.framesBefore);
        Bump(crate);
        EXPECT_EQ(game_->heartsAmount, step.heartsAfter) << "at " << Time::realTime << " s";
    }
    ASSERT_EQ(car().history.size(), 2u) << "only counted bumps are kept";
    EXPECT_EQ(car().history[0].c.get(), &crate);
    EXPECT_GE(car().history[1].colTime - car().history[0].colTime, CarCollition::kRepeatWindow);
}

// A car pinned against a crate comes off it and back on again and again: one heart, until it
// has been clear of the crate for the repeat window.
TEST_F(CarBumps, ACratePinningTheCarCostsOneHeartForTheWholeClash) {
    BoxCollider& crate = Obstacle(Tag::kBadStuff);
    Bump(crate);
    for (int second = 0; second < 8; ++second) {
        RunFrames(kSecond - 2);
        Leave(crate);
        RunFrames(2);
        Bump(crate);
    }
    EXPECT_EQ(game_->heartsAmount, 2) << "eight seconds of touching on and off";
    Leave(crate);
    RunFrames(3 * kSecond + 1);
    Bump(crate);
    EXPECT_EQ(game_->heartsAmount, 1) << "clear of it for three seconds, a new clash";
}

// Two colliders of one crate, or two crates, in one instant: one heart.
TEST_F(CarBumps, TwoCollidersInOneInstantCostOneHeart) {
    SceneObject* body = SceneObject::Create("double crate");
    body->SetTag(Tag::kBadStuff);
    Bump(*body->AddComponent<BoxCollider>());
    Bump(*body->AddComponent<BoxCollider>());
    Bump(Obstacle(Tag::kBadStuff));
    EXPECT_EQ(game_->heartsAmount, 2);
    EXPECT_EQ(car().history.size(), 3u) << "each is counted, the grace spares the hearts";
}

TEST_F(CarBumps, OnlyAColliderOnAnObjectTaggedExactlyBadstuffCosts) {
    struct Case {
        const char* what;
        const char* tag;
        const char* bodyTag;
        bool costs;
    };
    // The last two cases set the tag of the collider's object against the tag of the body above
    // it: only the collider's own object decides.
    for (const Case c : {Case{"another case", "Badstuff", nullptr, false}, Case{"untagged", "Untagged", nullptr, false},
                         Case{"a crate on an untagged body", "badstuff", "Untagged", true},
                         Case{"an untagged part of a crate", "Untagged", "badstuff", false}}) {
        SCOPED_TRACE(c.what);
        SceneObject* body = nullptr;
        if (c.bodyTag) {
            body = SceneObject::Create("body");
            body->SetTag(c.bodyTag);
            body->AddComponent<Rigidbody>();
        }
        // Hearts are not restored between cases, so each one is compared with the count just
        // before its bump.
        const int before = game_->heartsAmount;
        LogCapture log;
        Bump(Obstacle(c.tag, body));
        EXPECT_TRUE(log.Contains("on col enters"));
        EXPECT_EQ(game_->heartsAmount, before - (c.costs ? 1 : 0));
    }
    // Only the one case that costs a heart leaves an entry; bumps with other tags are logged but
    // not kept.
    EXPECT_EQ(car().history.size(), 1u);
}

TEST_F(CarBumps, OnALevelWithoutHeartsBumpsOnlyLog) {
    game_->hasHearts = false;
    LogCapture log;
    Bump(Obstacle(Tag::kBadStuff));
    Bump(Obstacle(Tag::kBadStuff));
    std::vector<std::string> lines;
    for (const LogLine& line : log.lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"on col enters", "OnCarCollition", "on col enters", "OnCarCollition"}));
    EXPECT_EQ(game_->heartsAmount, 3);
    // Without hearts the obstacle bumps still enter the history, though the heart count stays at
    // 3.
    EXPECT_EQ(car().history.size(), 2u);
}

// Level 6, a shipped level with hearts, built as the game builds it.
class HeartsLevel : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        LoadLevel(6, "racer-hearts-level");
    }
};

// A free function that takes the game, since HeartsLevel does not share the CarBumps fixture and
// its member of the same name.
std::vector<bool> HeartsShown(const GameManager& game) {
    std::vector<bool> shown;
    for (const Ref<UI::Image>& heart : game._uiManager->hearts) shown.push_back(heart->sceneObject().activeSelf());
    return shown;
}

TEST_F(HeartsLevel, DrivingIntoAnObstacleCostsOneHeart) {
    GameManager& game = *GameManager::inst;
    ASSERT_TRUE(game.hasHearts);
    ASSERT_EQ(game.heartsAmount, 3);
    EXPECT_EQ(HeartsShown(game), (std::vector<bool>{true, true, true})) << "all three from the start";
    game.StartGame();
    // No finger on the screen would brake the run-up.
    game.touchControl->SetActive(false);
    RunFrames(2);
    SceneObject* crate = SceneObject::FindWithTag(Tag::kBadStuff);
    ASSERT_NE(crate, nullptr);
    const Transform& at = crate->transform();
    auto* body = game.currentCar->sceneObject().GetComponent<Rigidbody>();
    // The car starts 4 units behind the crate, facing it. At 8 units per second it arrives after
    // about half a second, well within the frames run below, and the time left over shows that
    // continued contact does not cost a second heart.
    const Vector3 runUp = at.position() - at.forward() * 4.0f - Vector3::up * 0.4f;
    body->SetPosition(runUp);
    body->SetRotation(at.rotation());
    body->SetVelocity(at.forward() * 8.0f);
    RunFrames(kSecond);

    EXPECT_EQ(game.heartsAmount, 2) << "one clash, one heart";
    ASSERT_EQ(game.currentCar->history.size(), 1u);
    // Compares addresses, so a hit on some other obstacle of the level would not pass for the one
    // aimed at.
    EXPECT_EQ(&game.currentCar->history[0].c->sceneObject(), crate);
    EXPECT_EQ(HeartsShown(game), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(game._uiManager->levelFailed->activeSelf());
}

// Behind the level-failed screen nothing races on: no car moves, bots or the player's, and the
// finger no longer reaches the player's car.
TEST_F(HeartsLevel, ALostRaceStandsStillBehindTheLevelFailedScreen) {
    GameManager& game = *GameManager::inst;
    game.StartGame();
    RunFrames(3 * kSecond);
    std::vector<SceneObject*> cars;
    for (const Ref<SceneObject>& bot : game.carCloneList) cars.push_back(bot.get());
    cars.push_back(&game.currentCar->sceneObject());
    ASSERT_EQ(cars.size(), 6u);
    game.InstantLose();
    ASSERT_TRUE(game._uiManager->levelFailed->activeSelf());
    std::vector<Vector3> stood;
    for (const SceneObject* racer : cars) stood.push_back(racer->transform().position());
    RunFrames(3 * kSecond);
    for (size_t i = 0; i < cars.size(); ++i)
        EXPECT_LT(Vector3::Distance(cars[i]->transform().position(), stood[i]), 0.01f) << cars[i]->name;
    EXPECT_FALSE(game.gameStarted);
    EXPECT_FALSE(game.touchControl->activeSelf()) << "the finger no longer drives";
}

// What the race camera shows of a point: where it lands on the screen, in shares of its width
// and height from the bottom-left corner.
Vector2 OnScreen(const Camera& camera, const Vector3& world) {
    const RenderCamera view = camera.renderCamera();
    const glm::vec4 clip = view.projection * view.view * glm::vec4(world.x, world.y, world.z, 1.0f);
    return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f};
}

struct ScreenBox {
    Vector2 low{1e9f, 1e9f};
    Vector2 high{-1e9f, -1e9f};
    bool Holds(Vector2 p) const { return p.x > low.x && p.x < high.x && p.y > low.y && p.y < high.y; }
};

ScreenBox Drawn(const Camera& camera, const SceneObject& object) {
    ScreenBox box;
    for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>()) {
        const Bounds& b = renderer->mesh->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec4 local(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                                  corner & 4 ? b.max.z : b.min.z, 1.0f);
            const glm::vec4 world = renderer->transform().localToWorldMatrix() * local;
            const Vector2 p = OnScreen(camera, {world.x, world.y, world.z});
            box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y)};
            box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y)};
        }
    }
    return box;
}

// A crate is lower than the player's car and, close up, drawn behind it: the sign above each
// one stays in sight, clear of the car, all the way up to it.
TEST_F(HeartsLevel, EveryObstacleShowsAboveThePlayersCarAsItComesUp) {
    Screen::width = 540;
    Screen::height = 960;
    GameManager& game = *GameManager::inst;
    SceneObject& car = game.currentCar->sceneObject();
    auto* body = car.GetComponent<Rigidbody>();
    FollowCamera& follow = *game.vehicleCameraController;
    follow.smoothFollow = false;
    const Camera& camera = *follow.sceneObject().GetComponent<Camera>();
    const std::vector<SceneObject*> crates = SceneObject::FindSceneObjectsWithTag(Tag::kBadStuff);
    ASSERT_EQ(crates.size(), 5u) << "level 6's crates";
    for (SceneObject* crate : crates) {
        const Transform& at = crate->transform();
        const Transform* sign = at.Find("WarningSign");
        ASSERT_NE(sign, nullptr);
        // Straight at it in its own lane, where the car hides it most.
        for (const float ahead : {40.0f, 20.0f, 10.0f, 6.0f}) {
            SCOPED_TRACE(crate->name + " at " + std::to_string(ahead) + " m");
            const Vector3 road = at.position() - at.up() * 0.75f;
            body->SetPosition(road - at.forward() * ahead + at.up() * 0.1f);
            body->SetRotation(at.rotation());
            car.transform().SetPositionAndRotation(road - at.forward() * ahead + at.up() * 0.1f, at.rotation());
            RunFrames(1);
            const Vector2 seen = OnScreen(camera, sign->position());
            const ScreenBox screen{{0.0f, 0.0f}, {1.0f, 1.0f}};
            EXPECT_TRUE(screen.Holds(seen)) << seen.x << ", " << seen.y;
            const ScreenBox drawn = Drawn(camera, car);
            EXPECT_FALSE(drawn.Holds(seen)) << "the sign at " << seen.y << " behind the car up to " << drawn.high.y;
        }
    }
}

}  // namespace
