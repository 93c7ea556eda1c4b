/*
 * Plays UI animation components on a test canvas in small fixed frames and checks position, scale,
 * alpha and tween count at chosen moments. Most widgets are built hidden, given a component and
 * its fields, and then activated, so that the first showing starts the effect. A second fixture
 * registers numbered scenes with a save manager, a reward counter and a level skip, then checks
 * what outlives a scene load and what a skip writes to the save. Both depend on simulated frames,
 * so a change of step or frame count moves the asserted moments.
 */
#include "economy/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Screen.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "race/GameConstants.h"
#include "scenes/UiPictures.h"
#include "support/ReferenceScreenTest.h"
#include "ui/ButtonImageSwapper.h"
#include "ui/CursorAnimator.h"
#include "ui/CustomContentSizeFilter.h"
#include "ui/DollarAnimationController.h"
#include "ui/Fader.h"
#include "ui/GotMoneyCounter.h"
#include "ui/LoadingAnimation.h"
#include "ui/MoverFromBottom.h"
#include "ui/Scaler.h"
#include "ui/ScalerFromZero.h"
#include "ui/SkipLevel.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Frames of an eighth of a second keep the game clock exact in float.
constexpr float kStep = 0.125f;

// Tests build widgets under canvas_, which the base fixture supplies, and advance time only
// through the frames they run.
class UiAnimation : public ReferenceScreenTest {
protected:
    // Adding 0.5 before the cast rounds to the nearest whole frame: 0.75 s gives 6 + 0.5, cut to 6
    // frames. Times that are not multiples of 0.125 get rounded, so keep the arguments to eighths
    // of a second.
    static void Play(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
    // A widget made hidden, so a test decides when it is first shown.
    SceneObject* Widget(const std::string& name, Vector2 position = Vector2::zero) {
        SceneObject* object = canvas_->CreateChild(name);
        // Hidden before a component is added, which leaves the test time to fill in the
        // component's fields before activation.
        object->SetActive(false);
        InterfaceRect::Of(*object).SetAnchoredPosition(position);
        return object;
    }
    static Vector2 At(SceneObject& object) { return InterfaceRect::Of(object).anchoredPosition(); }

};

// The second round uses the same panel, so it fails if hiding leaves behind alpha, the
// interactable flag or elapsed waiting time from the first.
TEST_F(UiAnimation, FaderFadesInAfterTwoSecondsEveryTimeAndOnlyThenTakesTaps) {
    SceneObject* panel = Widget("Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    panel->AddComponent<Fader>()->canvasGroup1 = group;
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        panel->SetActive(true);
        EXPECT_EQ(group->alpha(), 0.0f);
        EXPECT_FALSE(group->interactable);
        Play(2.0f);
        EXPECT_EQ(group->alpha(), 0.0f);
        Play(0.25f);
        EXPECT_GT(group->alpha(), 0.0f);
        EXPECT_FALSE(group->interactable) << "still fading";
        // This ends 2.75 s after showing: two seconds of waiting, then 0.75 s in which the fade
        // must finish and open the group to taps.
        Play(0.5f);
        EXPECT_TRUE(group->interactable);
        EXPECT_EQ(group->alpha(), 0.75f) << "the last step below full opacity stays";
        panel->SetActive(false);
    }
}

TEST_F(UiAnimation, ScalerKeepsOnePulseThroughHidingAndShowing) {
    SceneObject* prompt = Widget("Prompt");
    prompt->AddComponent<Scaler>();
    prompt->SetActive(true);
    Play(0.5f);
    // Half a second is four frames, and the pulse is then at its largest, 1.2 times the normal
    // size.
    EXPECT_NEAR(prompt->transform().localScale().x, 1.2f, 1e-4f);
    prompt->SetActive(false);
    Play(kStep);
    prompt->SetActive(true);
    // Showing the prompt again must not add a second tween, since two would write the same scale.
    EXPECT_EQ(Tween::Count(*prompt), 1);
    // Collects the distinct sizes over eight frames, one second. More than two of them rules out a
    // frozen prompt and one that only jumps between its ends. The set is sorted, so begin and
    // rbegin give the smallest and largest size.
    std::set<float> sizes;
    for (int i = 0; i < 8; ++i) {
        Play(kStep);
        sizes.insert(prompt->transform().localScale().x);
    }
    EXPECT_GT(sizes.size(), 2u) << "still pulsing";
    EXPECT_LE(*sizes.rbegin(), 1.2f + 1e-4f);
    EXPECT_GE(*sizes.begin(), 1.0f - 1e-4f);
}

TEST_F(UiAnimation, ScalerFromZeroGrowsOnceAndNeverStaysHalfGrown) {
    SceneObject* trophy = Widget("Trophy");
    // A scale other than 1 shows that the object is brought back to its own scale rather than to a
    // fixed one.
    trophy->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    trophy->AddComponent<ScalerFromZero>();
    trophy->SetActive(true);
    Play(kStep);
    EXPECT_LT(trophy->transform().localScale().x, 2.0f);
    // Cuts the growth after one frame. The next showing must set the full scale at once and leave
    // no tween running.
    trophy->SetActive(false);
    Play(kStep);
    trophy->SetActive(true);
    EXPECT_EQ(trophy->transform().localScale(), Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(Tween::Count(*trophy), 0) << "no second growth";
}

TEST_F(UiAnimation, MoverFromBottomHoldsAtItsPointThenSlidesHomeOnce) {
    SceneObject* point = Widget("AnimPoint", {0.0f, -1200.0f});
    SceneObject* offer = Widget("Offer", {0.0f, 60.0f});
    // The point itself stays hidden throughout; the mover needs only its transform as the place to
    // start from.
    offer->AddComponent<MoverFromBottom>()->animPoint = &point->transform();
    offer->SetActive(true);
    EXPECT_EQ(At(*offer), Vector2(0.0f, -1200.0f));
    // 1.375 s is 11 frames, with the offer still at the point. The next 0.75 s, 2.125 s in all,
    // must cover the rest of the hold and the whole slide up to y = 60.
    Play(1.375f);
    EXPECT_EQ(At(*offer), Vector2(0.0f, -1200.0f));
    Play(0.75f);
    EXPECT_NEAR(At(*offer).y, 60.0f, 1e-3f);
    // No frame runs between hiding and showing, so the position is checked right after activation,
    // before a new slide could hide a jump back to the point.
    offer->SetActive(false);
    offer->SetActive(true);
    EXPECT_NEAR(At(*offer).y, 60.0f, 1e-3f) << "shown again, it stays in its place";
}

TEST_F(UiAnimation, DollarLeavesAfterItsDelayAndVanishesOnArrival) {
    SceneObject* dollar = Widget("Dollar", {-100.0f, -720.0f});
    dollar->SetActive(true);
    auto* flight = dollar->AddComponent<DollarAnimationController>();
    flight->delay = 0.25f;
    // The flight is started by this call, after the delay is set, and not by showing the widget as
    // in the other tests.
    flight->PlayAnim();
    // The Ref turns false once the object is destroyed. The raw pointer would dangle by then, so
    // the last check must go through the Ref.
    const Ref<SceneObject> alive = dollar;
    // The delay is exactly two frames. The dollar has not moved when they end, and the frame after
    // them is the first to lift it.
    Play(0.25f);
    EXPECT_EQ(At(*dollar), Vector2(-100.0f, -720.0f));
    Play(kStep);
    EXPECT_GT(At(*dollar).y, -720.0f);
    EXPECT_EQ(At(*dollar).x, -100.0f);
    Play(0.75f);  // 1500 at 1500 a second: one second after leaving
    EXPECT_TRUE(alive) << "still on its way";
    EXPECT_NEAR(At(*dollar).x, -100.0f, 1e-3f);
    // The start at -720 plus the distance of 1500 gives 780. The tolerance of 5 allows for a
    // flight that is nearly but not quite finished.
    EXPECT_NEAR(At(*dollar).y, 780.0f, 5.0f) << "closing on the money counter";
    Play(0.25f);
    EXPECT_FALSE(alive);
}

TEST_F(UiAnimation, CursorFirstGoesAgainstTheSignOfItsLength) {
    SceneObject* pointer = Widget("Pointer", {200.0f, 0.0f});
    pointer->AddComponent<CursorAnimator>()->length = 50.0f;
    pointer->SetActive(true);
    // One second of pause and half a second of travel make a leg. A length of +50 first takes x
    // from 200 down to 150 at 1.5 s, and the second leg returns it to 200 at 3 s.
    Play(1.0f);
    EXPECT_EQ(At(*pointer).x, 200.0f) << "it waits first";
    Play(0.5f);
    EXPECT_FLOAT_EQ(At(*pointer).x, 150.0f);
    Play(1.5f);
    EXPECT_FLOAT_EQ(At(*pointer).x, 200.0f) << "and glides back after the next pause";
}

TEST_F(UiAnimation, CursorShownAgainRestartsWithOneLegOnly) {
    SceneObject* pointer = Widget("Pointer", {200.0f, 0.0f});
    pointer->AddComponent<CursorAnimator>()->length = 50.0f;
    pointer->SetActive(true);
    // One second of pause plus a quarter second of travel stops the pointer partway between 200
    // and 150.
    Play(1.25f);
    const float stopped = At(*pointer).x;
    // An assertion that ends the test: if the leg had not begun, the checks below would say
    // nothing about cutting it.
    ASSERT_LT(stopped, 200.0f);
    // Hidden and shown again before the tweens next run: the cut leg must not carry on.
    pointer->SetActive(false);
    pointer->SetActive(true);
    EXPECT_EQ(Tween::Count(*pointer), 1);
    Play(1.0f);
    EXPECT_EQ(At(*pointer).x, stopped) << "a new leg starts with its pause";
    Play(0.5f);
    // The new leg is measured from where the old one was cut, not from the starting 200. If it
    // stopped at 175, it would end at 225.
    EXPECT_FLOAT_EQ(At(*pointer).x, stopped + 50.0f) << "and goes the other way";
}

// Each component here lacks references it works with: the fader its group, the mover its point,
// the swapper its image, button and pictures, and the filter its child and layout.
TEST_F(UiAnimation, MissingSceneDataStopsQuietly) {
    SceneObject* panel = Widget("Panel");
    panel->AddComponent<Fader>();
    SceneObject* offer = Widget("Offer", {0.0f, 60.0f});
    auto* mover = offer->AddComponent<MoverFromBottom>();
    SceneObject* toggle = Widget("Sound");
    auto* swapper = toggle->AddComponent<ButtonImageSwapper>();
    SceneObject* row = Widget("Row");
    InterfaceRect::Of(*row).SetSizeDelta({500.0f, 100.0f});
    row->AddComponent<CustomContentSizeFilter>()->parent = &InterfaceRect::Of(*row);
    for (SceneObject* shown : {panel, offer, toggle, row}) shown->SetActive(true);
    swapper->Mark(true);
    // Three seconds outlast the fader's wait and the mover's hold and slide, so code that runs
    // only after a delay is reached as well.
    Play(3.0f);
    EXPECT_TRUE(mover->enabled) << "a mover without its point still runs only once";
    EXPECT_EQ(At(*offer), Vector2(0.0f, 60.0f));
    EXPECT_EQ(Tween::Count(*offer), 0);
    EXPECT_FLOAT_EQ(InterfaceRect::Of(*row).rect().width, 500.0f);
}

TEST_F(UiAnimation, ContentSizeFilterFitsTheRowToItsChildren) {
    // One row layout and the width it must get. Hidden children are counted from the front, so
    // with 3 children and 1 hidden the sample itself is switched off.
    struct Case {
        const char* what;
        int children;
        int hidden;
        float spacing;
        RectOffset padding;
        float width;
    };
    // The width is 90 per child, plus the spacing between children, plus the left and right
    // insets: 270 + 24 = 294 for three hearts, and 90 + 16 = 106 with insets. For no children the
    // same sum would be 0 - 30 + 10 = -20, so the width is held at 0.
    const Case cases[] = {
        {"three hearts", 3, 0, 12.0f, {}, 3 * 90.0f + 2 * 12.0f},
        {"a lost heart keeps its gap", 3, 1, 12.0f, {}, 3 * 90.0f + 2 * 12.0f},
        {"insets count", 1, 0, 20.0f, {10.0f, 6.0f, 0.0f, 8.0f}, 90.0f + 16.0f},
        {"never below nothing", 0, 0, 30.0f, {5.0f, 5.0f, 0.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* row = canvas_->CreateChild("Row");
        InterfaceRect& rowRect = InterfaceRect::Of(*row);
        rowRect.SetSizeDelta({500.0f, 100.0f});
        auto* layout = row->AddComponent<UI::HorizontalLayoutGroup>();
        layout->spacing = c.spacing;
        layout->padding = c.padding;
        // Made under the canvas and not the row, so the filter has a child to measure even when
        // the row is empty. With one or more children it becomes the first of them.
        SceneObject* sample = canvas_->CreateChild("Sample");
        InterfaceRect::Of(*sample).SetSizeDelta({90.0f, 40.0f});
        for (int i = 0; i < c.children; ++i) {
            SceneObject* child = i == 0 ? sample : canvas_->CreateChild("Heart");
            InterfaceRect::Of(*child).SetSizeDelta({90.0f, 40.0f});
            child->transform().SetParent(&row->transform());
            child->SetActive(i >= c.hidden);
        }
        auto* filter = row->AddComponent<CustomContentSizeFilter>();
        filter->parent = &rowRect;
        filter->child = &InterfaceRect::Of(*sample);
        filter->hlg = layout;
        // The filter does its fitting during a frame, so one must run before the sizes are read.
        RunFrames(1);
        EXPECT_FLOAT_EQ(rowRect.rect().width, c.width);
        EXPECT_FLOAT_EQ(rowRect.rect().height, 100.0f);
        // The sample began 40 high, so this checks that the filter also stretches it to the row's
        // height, less twice the bottom inset.
        EXPECT_FLOAT_EQ(InterfaceRect::Of(*sample).rect().height, 100.0f - 2.0f * c.padding.bottom);
        EXPECT_FLOAT_EQ(InterfaceRect::Of(*sample).rect().width, 90.0f);
        // Destroying the row takes the sample along if it was moved into it. In the case without
        // children it is still on the canvas, and the Ref tells the two apart, so it is destroyed
        // exactly once.
        const Ref<SceneObject> loose = sample;
        DestroyNow(row);
        if (loose) DestroyNow(loose.get());
    }
}

TEST_F(UiAnimation, ButtonImageSwapperShowsThePictureOfItsState) {
    SceneObject* toggle = Widget("Sound");
    auto* swapper = toggle->AddComponent<ButtonImageSwapper>();
    swapper->img = toggle->AddComponent<UI::Image>();
    swapper->btn = toggle->AddComponent<UI::Button>();
    swapper->on = UiPictures::Heart();
    swapper->off = UiPictures::Coin();
    // The toggle is never activated, so the picture must change within the call to Mark itself.
    swapper->Mark(true);
    EXPECT_TRUE(swapper->img->sprite == swapper->on);
    swapper->Mark(false);
    EXPECT_TRUE(swapper->img->sprite == swapper->off);
}

TEST_F(UiAnimation, LoadingIndicatorTurnsClockwise) {
    SceneObject* spinner = Widget("Spinner");
    spinner->AddComponent<LoadingAnimation>();
    spinner->SetActive(true);
    Play(1.0f);
    // A clockwise turn lowers z, and the angle is read back between 0 and 360, so a turn of -d
    // shows as 360 - d. This holds while one second makes less than a full turn.
    EXPECT_NEAR(spinner->transform().localEulerAngles().z, 360.0f - LoadingAnimation::kDegreesPerSecond, 1e-2f);
}

// Scenes with a save manager, a reward counter and the level skip, as race scenes have them.
class AcrossScenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder_ = testing::TempDir() + "racer-skip-XXXXXX";
        // mkdtemp replaces the six X characters in place, so folder_ holds the real, unique path
        // afterwards. The lines below rely on that.
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        ASSERT_TRUE(Application::SetDataFolder(folder_));
        Preferences::Open(folder_ + "/prefs.json");
        // Build indices start at 1 and match the level numbers, which lets the tests compare a
        // saved level index directly with the active scene's index.
        for (int index = 1; index <= kLevelCount; ++index)
            Engine::Get().RegisterScene(index, "Level" + std::to_string(index), [](Scene& scene) {
                scene.CreateSceneObject("SaveManager")->AddComponent<SaveManger::SaveManager>();
                scene.CreateSceneObject("GotMoneyCounter")->AddComponent<GotMoneyCounter>();
                scene.CreateSceneObject("Skip")->AddComponent<SkipLevel>();
            });
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Preferences are closed before the folder that holds their file is deleted.
        Preferences::Close();
        Application::ResetForTests();
        std::filesystem::remove_all(folder_);
    }
    // Dereferences the search result unchecked, so call it only while a scene with a save manager
    // is loaded. Each scene brings its own, so fetch it anew after a load.
    static SaveManger::SaveManager& Saves() { return *FindComponent<SaveManger::SaveManager>(); }

    std::string folder_;
};

TEST_F(AcrossScenes, FirstRewardCounterKeepsCountingInLaterScenes) {
    Engine::Get().LoadSceneNow(1);
    RunFrames(1);
    // Held as a Ref so that a counter destroyed by the scene change fails the checks instead of
    // leaving a dangling pointer.
    const Ref<GotMoneyCounter> first = GotMoneyCounter::instance;
    ASSERT_TRUE(first);
    first->count = 3;
    first->currentCarCount = 2;
    Engine::Get().LoadSceneNow(2);
    RunFrames(1);
    EXPECT_EQ(GotMoneyCounter::instance, first);
    EXPECT_EQ(first->count, 3);
    EXPECT_EQ(first->currentCarCount, 2);
    EXPECT_TRUE(first->IsOdd());
    EXPECT_EQ(FindComponents<GotMoneyCounter>().size(), 1u) << "the new scene's copy removed itself";
}

TEST_F(AcrossScenes, SkipMovesOnWithoutTouchingTheMoney) {
    Engine::Get().LoadSceneNow(3);
    RunFrames(1);
    // Puts the save on level 3 with a level count of 3; the skip must then raise both to 4. The
    // money stays at its first-run amount.
    Saves().SaveData(3, 0, 3, false);
    FindComponent<SkipLevel>()->Skip();
    // The new scene becomes active in the frame after the skip, so the index is read only then.
    RunFrames(1);
    SaveManger::SaveState save = Saves().ReadSaveFromJson();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 4);
    EXPECT_EQ(save.lvlIndex, 4);
    EXPECT_EQ(save.lvlCount, 4);
    EXPECT_FALSE(save.reversed);
    EXPECT_EQ(save.m_money, SaveManger::SaveManager::kFirstRunMoney);

    std::set<int> drawn;
    std::set<bool> directions;
    for (int skip = 0; skip < 40; ++skip) {
        // Resets the save before each skip. Without this the count would grow by one per round and
        // the check for kLevelCount + 1 would fail in the second.
        Saves().SaveData(4, 0, kLevelCount, false);
        FindComponent<SkipLevel>()->Skip();
        RunFrames(1);
        save = Saves().ReadSaveFromJson();
        EXPECT_EQ(save.lvlCount, kLevelCount + 1);
        ASSERT_GE(save.lvlIndex, 1);
        ASSERT_LE(save.lvlIndex, kLevelCount);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), save.lvlIndex);
        EXPECT_EQ(save.m_money, SaveManger::SaveManager::kFirstRunMoney);
        drawn.insert(save.lvlIndex);
        directions.insert(save.reversed);
    }
    // The level and direction checks are statistical: they look at all 40 draws together, since a
    // single draw may repeat a level or direction.
    EXPECT_GT(drawn.size(), 5u) << "past the ordered levels the next one is drawn at random";
    EXPECT_EQ(directions.size(), 2u);
}

TEST_F(AcrossScenes, SkipWithoutSaveManagerSaysSoAndStays) {
    // The index just past the registered levels clashes with none of them.
    Engine::Get().RegisterScene(kLevelCount + 1, "Bare",
                                [](Scene& scene) { scene.CreateSceneObject("Skip")->AddComponent<SkipLevel>(); });
    Engine::Get().LoadSceneNow(kLevelCount + 1);
    RunFrames(1);
    // Must exist before the skip, so that the message is captured.
    LogCapture log;
    FindComponent<SkipLevel>()->Skip();
    // Gives a wrongly requested scene load a frame to take effect; without it the check below
    // could pass too early.
    RunFrames(1);
    EXPECT_TRUE(log.AnyLineContains("no SaveManager"));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), kLevelCount + 1);
}

}  // namespace
