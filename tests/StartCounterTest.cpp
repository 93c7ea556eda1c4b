/*
 * Checks the start countdown at two levels: a bare counter element whose fade cycles are measured
 * frame by frame, then a loaded race where the label, the HUD and the screens that cover the start
 * screen are watched together. The bare tests set the count, call StartCouterer and step frames,
 * spotting the hand-over by the ShowGameplay line in the captured log. The static carsIsStart ties
 * the stages together: it goes false when the count starts and true again at the hand-over. The
 * race tests start from a written save and a loaded level, and step until the countdown element
 * hides itself.
 */
#include "platform/ads/HouseAdPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/log/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "race/StartCounter.h"
#include "platform/ui/Text.h"
#include "scenes/RaceScreenLayout.h"
#include "support/EngineTest.h"
#include "support/MiniRace.h"
#include "support/ScreenWidget.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Passed explicitly to RunFrames so that frame counts convert exactly to seconds: 0.75 s is 45
// frames and 1 s is 60, which gives the 105 below.
constexpr float kFrame = 1.0f / 60.0f;
// One cycle at time scale 1: a 0.75 s fade-out, then the 1 s pause while it pops back in.
constexpr int kCycleFrames = 105;

// The countdown element alone, handing over to a race screen with no widgets: what matters is
// when it calls for the race HUD and what it does with its own opacity.
class StartCounterTest : public EngineTest {
protected:
    // carsIsStart is static and outlives a single test, so it is put back to true here; otherwise
    // the check that StartCouterer clears it could pass on a leftover false. Construct hands the
    // counter its UIManager before the first frame runs.
    void SetUp() override {
        EngineTest::SetUp();
        StartCounter::carsIsStart = true;
        SceneObject* screen = SceneObject::Create("UIManager");
        screen->SetActive(false);
        ui_ = screen->AddComponent<UIManager>();
        element_ = SceneObject::Create("StartCounter");
        group_ = element_->AddComponent<CanvasGroup>();
        counter_ = element_->AddComponent<StartCounter>();
        counter_->Construct(ui_);
        RunFrames(1, kFrame);
    }

    SceneObject* element_ = nullptr;
    CanvasGroup* group_ = nullptr;
    StartCounter* counter_ = nullptr;
    UIManager* ui_ = nullptr;
};

// A starting count, the fade cycles it should take and the count left at the end. A count of 0
// still runs one cycle and ends at -1, because the count drops before it is tested.
struct CountCase {
    int count;
    int cycles;
    int countAfter;
};

class StartCounterCycles : public StartCounterTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(StartCounterCycles, OnePerCountThenTheRaceHudOnceAndTheElementHides) {
    const CountCase c = GetParam();
    counter_->count = c.count;
    LogCapture log;
    counter_->StartCouterer();
    EXPECT_FALSE(StartCounter::carsIsStart);

    // Seeded with the starting count, so a run of n cycles leaves n + 1 entries: 3, 2, 1, 0 for a
    // count of 3.
    std::vector<int> counts{counter_->count};
    int handOver = -1;
    int frame = 0;
    // The two spare cycles leave room for the last second before the element hides, and end the
    // loop if it never does: a count of 3 needs about 375 frames and may take 525.
    while (element_->activeSelf() && frame < (c.cycles + 2) * kCycleFrames) {
        ++frame;
        RunFrames(1, kFrame);
        if (counts.back() != counter_->count) counts.push_back(counter_->count);
        if (handOver < 0 && log.Contains("ShowGameplay")) {
            handOver = frame;
            EXPECT_EQ(counts.size(), static_cast<size_t>(c.cycles + 1)) << "the HUD comes after the last cycle";
            EXPECT_TRUE(StartCounter::carsIsStart);
        }
        // Tested after the hand-over block, so the frame that hands over, where the flag is
        // already true, is left out.
        if (handOver < 0) {
            EXPECT_FALSE(StartCounter::carsIsStart) << "frame " << frame;
        }
    }
    EXPECT_EQ(counter_->count, c.countAfter);
    EXPECT_EQ(log.Count("ShowGameplay"), 1);
    EXPECT_NEAR(handOver, c.cycles * kCycleFrames, 3);
    EXPECT_FALSE(element_->activeSelf());
    EXPECT_NEAR(frame - handOver, 60, 2) << "hidden a second after the hand-over";
    EXPECT_TRUE(StartCounter::carsIsStart);
}

INSTANTIATE_TEST_SUITE_P(Counts, StartCounterCycles,
                         ::testing::Values(CountCase{3, 3, 0}, CountCase{1, 1, 0}, CountCase{0, 1, -1}),
                         [](const ::testing::TestParamInfo<CountCase>& param) {
                             return "Count" + std::to_string(param.param.count);
                         });

TEST_F(StartCounterTest, FadesStopOneFrameShortOfTheirTarget) {
    // Two counts, so that a second cycle follows the measured one instead of the hand-over.
    counter_->count = 2;
    counter_->StartCouterer();
    std::vector<float> alphas;
    for (int frame = 0; frame < kCycleFrames; ++frame) {
        RunFrames(1, kFrame);
        alphas.push_back(group_->alpha());
    }
    const auto lowest = std::min_element(alphas.begin(), alphas.end());
    // 1/60 s steps over 0.75 s: the last value set is at t = 44/45.
    EXPECT_NEAR(*lowest, 1.0f / 45.0f, 1e-4f) << "the fade-out never reaches 0";
    // The search starts at the lowest point; from the beginning it could pick up the nearly opaque
    // frames of the fade-out. The expected peak is about 0.978.
    const float backIn = *std::max_element(lowest, alphas.end());
    EXPECT_NEAR(backIn, 1.0f / 45.0f + 44.0f / 45.0f * (1.0f - 1.0f / 45.0f), 1e-4f)
        << "the fade-in starts where the fade-out stopped and stops short of 1";
    RunFrames(30, kFrame);
    EXPECT_LT(group_->alpha(), backIn) << "the next cycle fades out from there";
}

}  // namespace

namespace {
using RaceCountdown = MiniRace;
}  // namespace

TEST_F(RaceCountdown, TheStartScreenCountsThreeTwoOneThenShowsTheHudWithTheCarsStillHeld) {
    WriteSave(1, 0);
    GameManager& game = LoadRace(1);
    UIManager& ui = *game._uiManager;
    SceneObject* element = Named(ui, RaceScreenLayout::kCountdown);
    ASSERT_TRUE(element);
    const UI::Text* label = element->GetComponentInChildren<UI::Text>(true);
    std::vector<std::string> shown;
    bool hudBeforeTheEnd = false;
    for (int frame = 0; frame < 600 && element->activeSelf(); ++frame) {
        RunFrames(1);
        // Only changes are recorded, so a text that stays for many frames counts once.
        if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
        // A false carsIsStart marks the count as still running. It is a separate flag from
        // gameStarted, which stays false even after the hand-over.
        if (StartCounter::carsIsStart == false && ui.speedometer->activeSelf()) hudBeforeTheEnd = true;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    EXPECT_FALSE(hudBeforeTheEnd);
    EXPECT_FALSE(element->activeSelf());
    EXPECT_TRUE(ui.speedometer->activeSelf());
    EXPECT_TRUE(ui.playGame->activeSelf()) << "after GO! the prompt still says what to do";
    EXPECT_FALSE(game.gameStarted) << "only the first touch releases the cars";
    ui.ShowGameplay(false, false);  // what the first touch calls
    EXPECT_FALSE(ui.playGame->activeSelf());
}

// Whatever covers the start screen, the count waits under it, unseen, and goes on once it is
// closed: the race HUD never comes up behind the car shop, the settings or an advert.
TEST_F(RaceCountdown, TheCountWaitsWhileTheStartScreenIsCovered) {
    struct Cover {
        const char* name;
        std::function<std::function<void()>(UIManager&)> open;  // gives back how to close it
    };
    // The closers for the shop and the settings hold a reference to the current race's UIManager,
    // so each must run before the next race is loaded.
    const Cover covers[] = {
        {"car shop",
         [](UIManager& ui) {
             ui.ShowShop();
             return [&ui] { ui.HideShop(); };
         }},
        {"settings",
         [](UIManager& ui) {
             ui.ShowSettings();
             return [&ui] { ui.HideSettings(); };
         }},
        {"advert",
         [](UIManager&) {
             HouseAdPanel& advert = HouseAdPanel::Open(HouseAdPanel::Kind::Interstitial, HouseAdvert{"GARAGE", "", {}},
                                                       AdWatch::Person, {}, {});
             // The panel is held through a Ref and tested before use, so closing does nothing if
             // the Ref no longer gives a panel.
             return [advert = Ref<HouseAdPanel>(&advert)] {
                 if (advert) advert->Close();
             };
         }},
    };
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        WriteSave(1, 0);
        GameManager& game = LoadRace(1);
        UIManager& ui = *game._uiManager;
        SceneObject* element = Named(ui, RaceScreenLayout::kCountdown);
        const UI::Text* label = element->GetComponentInChildren<UI::Text>(true);
        // One cycle is 105 frames, so 120 lands 15 frames into the second, with the label on 2.
        RunFrames(120);
        const std::string before = label->text;
        ASSERT_EQ(before, "2");
        const std::function<void()> close = cover.open(ui);
        // Longer than a whole countdown, so a count that kept running under the cover would have
        // finished by now.
        RunFrames(600);
        EXPECT_EQ(label->text, before);
        EXPECT_FALSE(ui.speedometer->activeSelf()) << "no race HUD behind it";
        // Exactly 0 can't come from the fade itself, which stops at 1/45; the cover has to hide
        // the element.
        EXPECT_EQ(element->GetComponent<CanvasGroup>()->alpha(), 0.0f) << "the count does not show through";
        close();
        RunFrames(2);
        EXPECT_TRUE(ui.playGame->activeSelf()) << "back to the start screen";
        EXPECT_FALSE(ui.backButtonViecles->sceneObject().activeSelf());
        EXPECT_FALSE(ui.garageButton->activeSelf());
        EXPECT_FALSE(ui.speedometer->activeSelf());
        for (int frame = 0; frame < 600 && element->activeSelf(); ++frame) RunFrames(1);
        EXPECT_FALSE(element->activeSelf()) << "the count went on and ended";
        EXPECT_TRUE(ui.speedometer->activeSelf());
    }
}
