#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "race/GameConstants.h"
#include "support/LevelScene.h"
#include "support/OutcomeRace.h"
#include "tracking/CarCollition.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

namespace {

constexpr int kSecond = 60;  // frames of 1/60 s of real time

// Bumps handed straight to the player's CarCollition in a race at time scale 1.5.
class CarBumps : public OutcomeRace {
protected:
    void SetUp() override {
        OutcomeRace::SetUp();
        game_ = &Race(4, 4, 500);
        game_->hasHearts = true;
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
    CarCollition& car() { return *game_->currentCar; }
    std::vector<bool> HeartsShown() const {
        std::vector<bool> shown;
        for (const Ref<UI::Image>& heart : game_->_uiManager->hearts) shown.push_back(heart->sceneObject().activeSelf());
        return shown;
    }

    GameManager* game_ = nullptr;
};

TEST_F(CarBumps, ThreeObstaclesTakeTheThreeHeartsAndTheLastLosesTheRace) {
    const std::vector<std::vector<bool>> shown{{true, true, false}, {true, false, false}, {false, false, false}};
    for (int bump = 0; bump < 3; ++bump) {
        LogCapture log;
        Bump(Obstacle(Tag::kBadStuff));
        EXPECT_EQ(game_->heartsAmount, 2 - bump);
        EXPECT_TRUE(log.Contains("hearts amount " + std::to_string(2 - bump)));
        EXPECT_EQ(HeartsShown(), shown[bump]);
        EXPECT_EQ(game_->_uiManager->levelFailed->activeSelf(), bump == 2);
    }
    EXPECT_EQ(car().history.size(), 3u);

    LogCapture log;
    Bump(Obstacle(Tag::kBadStuff));
    EXPECT_TRUE(log.Contains("OnLoose")) << "a bump after the last heart loses again";
    EXPECT_EQ(game_->heartsAmount, -1);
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

TEST_F(CarBumps, TwoCollidersOfOneObjectCountApartInTheSameInstant) {
    SceneObject* body = SceneObject::Create("double crate");
    body->SetTag(Tag::kBadStuff);
    Bump(*body->AddComponent<BoxCollider>());
    Bump(*body->AddComponent<BoxCollider>());
    EXPECT_EQ(game_->heartsAmount, 1);
}

TEST_F(CarBumps, OnlyAColliderOnAnObjectTaggedExactlyBadstuffCosts) {
    struct Case {
        const char* what;
        const char* tag;
        const char* bodyTag;
        bool costs;
    };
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
        const int before = game_->heartsAmount;
        LogCapture log;
        Bump(Obstacle(c.tag, body));
        EXPECT_TRUE(log.Contains("on col enters"));
        EXPECT_EQ(game_->heartsAmount, before - (c.costs ? 1 : 0));
    }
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
    const Vector3 runUp = at.position() - at.forward() * 4.0f - Vector3::up * 0.4f;
    body->SetPosition(runUp);
    body->SetRotation(at.rotation());
    body->SetVelocity(at.forward() * 8.0f);
    RunFrames(kSecond);

    EXPECT_EQ(game.heartsAmount, 2) << "one clash, one heart";
    ASSERT_EQ(game.currentCar->history.size(), 1u);
    EXPECT_EQ(&game.currentCar->history[0].c->sceneObject(), crate);
    EXPECT_EQ(HeartsShown(game), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(game._uiManager->levelFailed->activeSelf());
}

}  // namespace
