/*
 * Plays the shop inside a loaded level: scripted touches press its buttons, frames run in between,
 * and the results are read from GameManager, Shop, Preferences and the save file. Opening the shop
 * fills the row of cards and puts the chosen car on show in place of the player's. A purchase goes
 * through OnUnlock, with coins or adverts, and has to reach both the shop's entry and the save.
 * Leaving gives car and camera back to the race, or starts it over with the new car. Input and
 * scene changes take effect as frames run, so the number of frames after a step matters.
 */
#include "ads/AdsServiceProvider.h"
#include "economy/Money.h"
#include "economy/SaveFile.h"
#include "economy/SaveManager.h"
#include "garage/CarCard.h"
#include "garage/Shop.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdPanel.h"
#include "race/GameConstants.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"
#include "support/LevelScene.h"
#include "tracking/CarCollition.h"
#include "ui/UIManager.h"
#include "vehicle/CameraFolower.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Level 1 as the game builds it, on its start screen, with the shop reached through the
// race screen's own buttons.
class ShopScene : public LevelScene {
protected:
    // The level is loaded before the input source is replaced. `script_` only points at the source
    // Input hands back, and the fixture does not free it.
    void SetUp() override {
        LevelScene::SetUp();
        LoadLevel(1, "racer-shop");
        script_ = &Input::UseSource<ScriptedInput>();
    }
    // Only the advert test initialises the advert service, but the reset follows every test,
    // before the level itself is taken down.
    void TearDown() override {
        AdsServiceProvider::Reset();
        LevelScene::TearDown();
    }

    // These look the singletons up on each call, because several tests load the scene again and a
    // reference kept from before would point at the old one. After such a load, check
    // GameManager::inst before using them.
    static GameManager& game() { return *GameManager::inst; }
    static UIManager& ui() { return *GameManager::inst->_uiManager; }
    static Shop& shop() { return *Shop::inst; }

    // As a person taps: once the button is in sight and has waited out any guard.
    void Tap(const SceneObject& button) {
        // An object without a Button component has no guard to wait for and is touched straight
        // away.
        if (const auto* guard = button.GetComponent<UI::Button>())
            while (guard->guarded()) RunFrames(1);
        // The position is taken after the wait, where the button is at the moment of the press.
        // The press gets a frame of its own before the release, and the release two more for the
        // click and what follows from it.
        script_->TouchDown(0, InterfaceRect::Of(const_cast<SceneObject&>(button)).screenRect().center());
        RunFrames(1);
        script_->TouchUp(0);
        RunFrames(2);
    }
    // A failed ASSERT in here returns from this helper only; the calling test carries on with its
    // next line.
    void OpenShop() {
        Tap(ui().garagePanelButton->sceneObject());
        ASSERT_TRUE(Shop::inst);
        ASSERT_TRUE(shop().inited);
    }
    // The ids come in the order of the cards in the row, and the tests compare that order as well.
    std::vector<std::string> CardIds() const {
        std::vector<std::string> ids;
        for (const Ref<CarCard>& card : Shop::inst->carCards) ids.push_back(card->item->id);
        return ids;
    }
    // The reference is to the shop's own item, so a change made through it is one the shop sees.
    // Do not keep it across a scene load or while the list grows.
    ShopItem& Entry(const std::string& id) {
        auto it = std::find_if(shop().shopItems.begin(), shop().shopItems.end(),
                               [&](const ShopItem& item) { return item.id == id; });
        EXPECT_NE(it, shop().shopItems.end()) << id;
        return *it;
    }
    // Calls the card's handler without a touch, so it also works for a card that lies outside the
    // visible part of the row.
    void Choose(const std::string& id) {
        for (const Ref<CarCard>& card : shop().carCards)
            if (card->item->id == id) return card->OnButtonClick();
        FAIL() << id << " has no card";
    }

    ScriptedInput* script_ = nullptr;
};

TEST_F(ShopScene, CarsButtonOpensTheShopTabOnTheLockedCarsWithTheCameraOnTheFirst) {
    const Vector3 start = game().playerStartPos->transform().position();
    OpenShop();
    EXPECT_TRUE(ui().shopCanvas->activeInHierarchy());
    EXPECT_FALSE(ui().playGame->activeSelf());
    // Nine of the table's ten entries, in table order: sport_1 is missing because it is unlocked
    // from the first run.
    EXPECT_EQ(CardIds(), (std::vector<std::string>{"classic_english", "offroad_1", "electric_tesla", "van_1",
                                                   "oldschool_1", "van_2", "classic_russian", "L200-Red Variant",
                                                   "suv_1"}));
    EXPECT_TRUE(shop().unlock->sceneObject().activeSelf());
    EXPECT_FALSE(shop().play->sceneObject().activeSelf());

    // The first card is chosen: its car stands on the start, the player's car steps aside, and
    // the camera, moved to the shop point, looks at it.
    ASSERT_NE(shop().current, nullptr);
    EXPECT_EQ(shop().current->id, "classic_english");
    EXPECT_EQ(game().currentCarInShop, "classic_english");
    ASSERT_TRUE(game().currentShopCar);
    EXPECT_EQ(game().currentShopCar->id, "classic_english");
    EXPECT_LT(Vector3::Distance(game().currentShopCar->transform().position(), start), 0.01f);
    EXPECT_FALSE(game().currentCar->sceneObject().activeSelf());
    const Camera& camera = *Camera::main();
    EXPECT_FALSE(game().vehicleCameraController->enabled());
    EXPECT_LT(Vector3::Distance(camera.transform().position(), game().shopPoint->transform().position()), 0.01f);
    EXPECT_TRUE(camera.sceneObject().GetComponent<CameraFolower>()->look);
    // Thirty frames give anything that adjusts the view frame by frame time to pull it away from
    // 78.
    RunFrames(30);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 78.0f) << "the shop's view wins over the speed's";
    EXPECT_FALSE(game().gameStarted);

    Choose("van_1");
    RunFrames(1);
    EXPECT_EQ(game().currentShopCar->id, "van_1");
    // A count of one means two things: the classic_english shown before is gone, and the search
    // passes over the player's car while it is inactive.
    EXPECT_EQ(FindComponents<CarCollition>().size(), 1u) << "one car on show, the player's hidden";
}

TEST_F(ShopScene, CardsShowTheirLockAndWhatTheyCost) {
    // The items exist as soon as the level is loaded, and only the cards wait for the shop to
    // open. Paying 0 of 1 leaves van_2 locked, so it still gets a card.
    Entry("van_2").PaidPrice(0);
    OpenShop();
    for (const Ref<CarCard>& card : shop().carCards) {
        // The locked cars cost either coins or adverts, so this one flag decides which of the two
        // icons must be on.
        const bool ads = card->item->moneyType == Money::MoneyType::VideoAds;
        EXPECT_TRUE(card->lockImage->sceneObject().activeSelf()) << card->item->id;
        EXPECT_TRUE(card->blackImage->sceneObject().activeSelf());
        EXPECT_FALSE(card->bageChosen->sceneObject().activeSelf());
        EXPECT_EQ(card->iconAds->sceneObject().activeSelf(), ads);
        EXPECT_EQ(card->iconCoins->sceneObject().activeSelf(), !ads);
        EXPECT_TRUE(card->car->sprite) << "a picture, never a blank box";
        EXPECT_EQ(card->car->sprite.name(), card->item->id);
    }
    // The indices follow the table without sport_1: 0 is classic_english at 3 adverts, 5 is van_2
    // at 1, and 1 is offroad_1 at 5000 coins, written with a separator.
    EXPECT_EQ(shop().carCards[0]->adsAmount->text, "0/3");
    EXPECT_EQ(shop().carCards[5]->adsAmount->text, "0/1");
    EXPECT_EQ(shop().carCards[1]->price->text, "5,000");

    // This button stays in the shop and changes the row to the owned cars; the one in UIManager
    // leaves for the garage scene.
    Tap(shop().garage->sceneObject());
    ASSERT_EQ(CardIds(), std::vector<std::string>{"sport_1"});
    const CarCard& owned = *shop().carCards[0];
    EXPECT_TRUE(owned.bageChosen->sceneObject().activeSelf()) << "the car the player drives";
    EXPECT_FALSE(owned.lockImage->sceneObject().activeSelf());
    EXPECT_TRUE(shop().play->sceneObject().activeSelf());
    EXPECT_FALSE(shop().unlock->sceneObject().activeSelf());

    Tap(shop().play->sceneObject());
    RunFrames(2);
    ASSERT_TRUE(GameManager::inst && game().currentCar);
    EXPECT_EQ(game().currentCar->id, "sport_1") << "play races the chosen owned car";
    EXPECT_FALSE(shop().inited);
}

TEST_F(ShopScene, TheRowOfCardsIsDraggedSidewaysBetweenItsEnds) {
    OpenShop();
    // The strip is the fixed window and the row is the layout inside it that moves, so the row's
    // edges are measured against the strip's.
    const InterfaceRect& strip = InterfaceRect::Of(shop().horizontalLayout->transform().parent()->sceneObject());
    const InterfaceRect& row = InterfaceRect::Of(shop().horizontalLayout->sceneObject());
    const Vector2 start = strip.screenRect().center();
    // Spreads the distance over ten moves with a frame each, so a drag of -100 goes 10 pixels a
    // frame, as a finger would and not in one jump.
    auto drag = [&](float dx) {
        script_->TouchDown(0, start);
        RunFrames(1);
        for (int step = 1; step <= 10; ++step) {
            script_->TouchMove(0, start + Vector2(dx * static_cast<float>(step) / 10.0f, 0.0f));
            RunFrames(1);
        }
        script_->TouchUp(0);
        RunFrames(2);
    };
    const float left = row.screenRect().xMin();
    drag(-100.0f);
    // The first few pixels only tell a drag from a tap.
    EXPECT_NEAR(row.screenRect().xMin(), left - 100.0f, 12.0f) << "the row follows the finger";
    EXPECT_TRUE(shop().current && shop().current->id == "classic_english") << "a drag is no tap";
    // Six drags ask for 1200 pixels in all, more than the row has to give, so it is the row's end
    // that stops it.
    for (int i = 0; i < 6; ++i) drag(-200.0f);
    const Rect last = InterfaceRect::Of(shop().carCards.back()->sceneObject()).screenRect();
    EXPECT_NEAR(last.xMax(), strip.screenRect().xMax(), 12.0f) << "the last card stops at the right edge";
    for (int i = 0; i < 6; ++i) drag(200.0f);
    EXPECT_NEAR(row.screenRect().xMin(), left, 0.5f) << "and the first at the left edge";

    // A finger that slides off the panel, even off the screen, does not start the race.
    drag(-5000.0f);
    EXPECT_FALSE(game().gameStarted);
    EXPECT_TRUE(ui().shopCanvas->activeSelf());
    // The row was just pulled to its far end. With a single card left it has to come back to the
    // left edge, or that card would be out of view.
    Tap(shop().garage->sceneObject());
    RunFrames(3);  // the row is laid out again, then held in bounds
    EXPECT_NEAR(row.screenRect().xMin(), left, 0.5f) << "the one owned card is in view";
}

TEST_F(ShopScene, CoinsEqualToThePriceUnlockTheCarAndTheNextRaceSpawnsIt) {
    // Exactly the price of suv_1, so the purchase has to leave 0.
    game().money->Add(900);
    // L200-Red Variant comes just before suv_1 in the table, and suv_1 cannot be bought until it
    // is owned. It therefore also appears among the owned cars further down.
    Entry("L200-Red Variant").Unlocked(true);
    OpenShop();
    Choose("suv_1");
    EXPECT_TRUE(shop().unlock->interactable);
    Tap(shop().unlock->sceneObject());
    EXPECT_EQ(game().money->Amount(), 0);
    RunFrames(1);
    ASSERT_TRUE(game().currentShopCar);
    EXPECT_EQ(game().currentShopCar->id, "suv_1") << "the car just bought stays on the stand";
    EXPECT_FALSE(shop().unlock->interactable) << "it is owned now";
    EXPECT_EQ(Preferences::GetInt("Coins"), 0);
    EXPECT_TRUE(Entry("suv_1").Unlocked());
    EXPECT_EQ(Preferences::GetString("suv_1"),
              R"({"id":"suv_1","moneyType":1,"price":900,"paidPrice":900,"unlocked":true})");
    // A purchase is recorded in several places that have to agree: the car's own entry, the
    // current car in Preferences and the current car in the save file.
    EXPECT_EQ(Preferences::GetString("currentCar"), "suv_1");
    EXPECT_EQ(FindComponent<SaveManger::SaveManager>()->ReadSaveFromJson().currentCarName, "suv_1");

    Tap(shop().garage->sceneObject());
    // Owned cars are listed in table order, not in the order they were bought.
    EXPECT_EQ(CardIds(), (std::vector<std::string>{"sport_1", "L200-Red Variant", "suv_1"}));
    Tap(shop().shop->sceneObject());
    const std::vector<std::string> onSale = CardIds();
    EXPECT_EQ(std::count(onSale.begin(), onSale.end(), "suv_1"), 0);

    // Back to the race: it starts over with the new car.
    Tap(ui().backButtonViecles->sceneObject());
    RunFrames(2);
    ASSERT_TRUE(GameManager::inst);
    ASSERT_TRUE(game().currentCar);
    EXPECT_EQ(game().currentCar->id, "suv_1");
    EXPECT_EQ(game().currentCarId, "suv_1");
    EXPECT_FALSE(shop().inited);
}

TEST_F(ShopScene, TooFewCoinsSayNotEnoughForThreeSecondsAndSpendNothing) {
    // One coin short of the 900 that suv_1 costs. The car before it is owned, so the missing coin
    // is the only ground for refusal.
    game().money->Add(899);
    Entry("L200-Red Variant").Unlocked(true);
    OpenShop();
    Choose("suv_1");
    const std::string stored = Preferences::GetString("suv_1");
    shop().OnUnlock();
    EXPECT_EQ(game().money->Amount(), 899);
    EXPECT_FALSE(Entry("suv_1").Unlocked());
    EXPECT_EQ(Preferences::GetString("suv_1"), stored);
    EXPECT_TRUE(game().currentCar) << "the player's car stays";
    EXPECT_TRUE(shop().unlockResult->sceneObject().activeSelf());
    EXPECT_EQ(shop().unlockResult->text, "Not enought money");
    // Three seconds of real time would not be over yet, so the message has to be timed in game
    // time.
    RunFrames(170);  // 2.8 s of real time: 4.25 s of game time at 1.5
    EXPECT_FALSE(shop().unlockResult->sceneObject().activeSelf());
}

// Coins open a car one step beyond the garage's ladder: 900 coins do not buy the car the garage
// sells for 5,500 before the car below it is owned.
TEST_F(ShopScene, ACarIsInReachOnlyOnceTheCarBeforeItIsOwned) {
    // More than any coin price in the table, so a refusal below is never about money.
    game().money->Add(10000);
    OpenShop();
    Choose("suv_1");
    EXPECT_FALSE(shop().unlock->interactable);
    // The button is disabled, so its handler is called directly: it has to refuse by itself and
    // spend nothing.
    shop().OnUnlock();
    EXPECT_EQ(game().money->Amount(), 10000);
    EXPECT_FALSE(Entry("suv_1").Unlocked());
    EXPECT_TRUE(shop().unlockResult->sceneObject().activeSelf());
    EXPECT_EQ(shop().unlockResult->text, "OWN THE RED OX FIRST");

    Choose("oldschool_1");
    EXPECT_FALSE(shop().unlock->interactable) << "the car before it, van_1, is for sale too";
    Choose("classic_english");
    EXPECT_TRUE(shop().unlock->interactable) << "the first car is owned from the start";
}

TEST_F(ShopScene, UnlockDoesNothingForTheFreeCar) {
    game().money->Add(10000);
    OpenShop();
    for (const char* id : {"sport_1"}) {
        // The free car is owned and has no card in the row on sale, so it is chosen through the
        // shop and not through Choose.
        shop().OnChooseCar(Entry(id));
        EXPECT_FALSE(shop().unlock->interactable) << id;
        const std::string stored = Preferences::GetString(id);
        shop().OnUnlock();
        EXPECT_EQ(game().money->Amount(), 10000) << id;
        EXPECT_EQ(Preferences::GetString(id), stored) << id;
        // Unlike the other refusals, this one shows no message.
        EXPECT_FALSE(shop().unlockResult->sceneObject().activeSelf()) << id;
    }
    EXPECT_TRUE(game().currentCar);
}

TEST_F(ShopScene, EachAdvertWatchedToTheEndCountsOneAndTheLastUnlocksTheCar) {
    constexpr float kFrame = 1.0f / 60.0f;
    // The advert's whole countdown plus one second, in frames of a sixtieth, so the panel has time
    // to run out and close.
    constexpr int kWatchFrames = static_cast<int>((HouseAdPanel::kRewardSeconds + 1.0f) / kFrame);
    AdNetwork::Get().SetSettings({.fill = 1.0f, .loadLatencySeconds = 0.1f, .watch = AdWatch::CloseEarly});
    AdsServiceProvider::Initialize();
    // Loading takes 0.1 seconds, which is 6 frames at this step, so ten frames are enough for the
    // first advert to be ready.
    RunFrames(10, kFrame);
    OpenShop();
    Choose("classic_english");
    ASSERT_TRUE(shop().unlock->interactable) << "an advert car's button asks for an advert";
    // Looks the card up afresh on each call instead of holding one from before a purchase, and
    // gives an empty reference if the car has no card.
    const auto card = [&] {
        for (const Ref<CarCard>& c : shop().carCards)
            if (c->item->id == "classic_english") return c;
        return Ref<CarCard>();
    };
    // The panel has to be there as soon as OnUnlock returns and gone after the watch. A failed
    // ASSERT leaves only this lambda, so the checks after the call still run.
    const auto watch = [&] {
        shop().OnUnlock();
        ASSERT_TRUE(FindComponent<HouseAdPanel>());
        RunFrames(kWatchFrames, kFrame);
        ASSERT_FALSE(FindComponent<HouseAdPanel>());
    };
    watch();
    EXPECT_EQ(Entry("classic_english").PaidPrice(), 0) << "an advert closed early counts nothing";

    // New settings apply to the next advert without initialising the service again.
    AdNetwork::Get().SetSettings({.fill = 1.0f, .loadLatencySeconds = 0.1f, .watch = AdWatch::ToEnd});
    // At a price of 3 the first two adverts only raise the count, shown as 1/3 and 2/3; the third,
    // after the loop, unlocks the car.
    for (int watched = 1; watched <= 2; ++watched) {
        watch();
        EXPECT_EQ(Entry("classic_english").PaidPrice(), watched);
        EXPECT_FALSE(Entry("classic_english").Unlocked());
        ASSERT_TRUE(card());
        EXPECT_EQ(card()->adsAmount->text, std::to_string(watched) + "/3");
    }
    watch();
    EXPECT_TRUE(Entry("classic_english").Unlocked());
    EXPECT_EQ(Preferences::GetString("classic_english"),
              R"({"id":"classic_english","moneyType":3,"price":3,"paidPrice":3,"unlocked":true})");
    const SaveManger::SaveState save = FindComponent<SaveManger::SaveManager>()->ReadSaveFromJson();
    EXPECT_EQ(save.currentCarName, "classic_english");
    EXPECT_NE(std::find(save.m_boughtCars.begin(), save.m_boughtCars.end(), "classic_english"), save.m_boughtCars.end())
        << "owned in the garage too";
    // The card is still in the row although the car is now owned, so it has to drop its lock where
    // it stands.
    EXPECT_FALSE(card()->lockImage->sceneObject().activeSelf());
    EXPECT_FALSE(shop().unlock->interactable);
}

TEST_F(ShopScene, ACarBoughtInTheGarageIsOwnedHereAndNotForSale) {
    SaveManger::SaveState save = FindComponent<SaveManger::SaveManager>()->ReadSaveFromJson();
    save.m_boughtCars.push_back("offroad_1");
    ASSERT_TRUE(SaveManger::SaveFile::Write(SaveManger::SaveFile::Path(), save));
    // The running level was loaded before the save file changed. Loading the scene again is what
    // brings the garage's purchase into the shop.
    Engine::Get().LoadSceneNow(1);
    RunFrames(2);
    OpenShop();
    const std::vector<std::string> onSale = CardIds();
    EXPECT_EQ(std::count(onSale.begin(), onSale.end(), "offroad_1"), 0);
    // This reads the shop's entry in Preferences, not the save file, so the purchase has to have
    // been copied across.
    EXPECT_TRUE(ShopItem::StoredUnlocked("offroad_1"));
    Tap(shop().garage->sceneObject());
    EXPECT_EQ(CardIds(), (std::vector<std::string>{"sport_1", "offroad_1"}));
}

TEST_F(ShopScene, WhileTheShopIsOpenNoHeartIsLost) {
    game().hasHearts = true;
    SceneManager::GetActiveScene().AddTag(Tag::kBadStuff);
    SceneObject* crate = SceneObject::Create("crate");
    crate->SetTag(Tag::kBadStuff);
    Collision bump;
    // The collision is made by hand and passed straight to the car's handler, so no physics step
    // is needed and only the collider is filled in.
    bump.collider = crate->AddComponent<BoxCollider>();
    OpenShop();
    game().currentCar->OnCollisionEnter(bump);
    // Tries the second way of losing as well: neither the bump nor this call may cost one of the
    // three hearts.
    game().InstantLose();
    EXPECT_EQ(game().heartsAmount, 3);
    EXPECT_EQ(game().currentCar->history.size(), 1u) << "the bump is still recorded";
    EXPECT_FALSE(ui().levelFailed->activeSelf());

    Tap(ui().backButtonViecles->sceneObject());
    // Closing has to undo all that opening did: the player's car is shown, the follow camera is on
    // and aimed at it, the car on show is gone, and the view is back from 78 to 60.
    EXPECT_FALSE(shop().inited);
    EXPECT_TRUE(game().currentCar->sceneObject().activeSelf());
    EXPECT_TRUE(game().vehicleCameraController->enabled());
    EXPECT_EQ(game().vehicleCameraController->target.get(), &game().currentCar->transform());
    EXPECT_FALSE(game().currentShopCar);
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 60.0f);
    // A second crate, because the first is already in the car's history; the check then does not
    // depend on how a repeated bump counts.
    SceneObject* other = SceneObject::Create("other crate");
    other->SetTag(Tag::kBadStuff);
    bump.collider = other->AddComponent<BoxCollider>();
    game().currentCar->OnCollisionEnter(bump);
    EXPECT_EQ(game().heartsAmount, 2) << "closed again, a bump costs a heart";
}

TEST_F(ShopScene, GarageButtonLeavesForTheGarage) {
    OpenShop();
    ASSERT_TRUE(ui().garageButton->activeSelf());
    Tap(*ui().garageButton);
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), SceneIndex::kGarage);
}

TEST_F(ShopScene, NewCarScreenOffersLockedRewardCarsWithTheirPicture) {
    // The table has no VideoReward car, so one is added by hand. It shares its id with the table's
    // own van_2, and Entry would find that one first, which is why the reference is kept.
    ShopItem& offered = shop().shopItems.emplace_back("van_2", Money::MoneyType::VideoReward, 2, 0, false);
    ui().ShowNewCar();
    ASSERT_TRUE(ui().newCarAvailable->activeSelf());
    EXPECT_EQ(ui().carToClaim, "van_2");
    EXPECT_EQ(ui().carAvailiableImage->sprite.name(), "van_2");
    // Claiming pays the whole price at once, 2 of 2, and makes the car the current one in the save
    // file.
    ui().OnCliamCar();
    EXPECT_TRUE(offered.Unlocked());
    EXPECT_EQ(offered.PaidPrice(), 2);
    EXPECT_TRUE(ui().levelDone->activeSelf());
    EXPECT_EQ(FindComponent<SaveManger::SaveManager>()->ReadSaveFromJson().currentCarName, "van_2");

    ui().ShowNewCar();
    EXPECT_TRUE(ui().carToClaim.empty()) << "an unlocked car is not offered again";
}

}  // namespace
