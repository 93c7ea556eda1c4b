#include "scenes/RaceScreenBuilder.h"

#include "garage/CarCard.h"
#include "garage/PrivacyPolicyButton.h"
#include "garage/RateUsButton.h"
#include "garage/Shop.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"
#include "race/StartCounter.h"
#include "scenes/RaceScreenLayout.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/UiPictures.h"
#include "ui/CountdownLabel.h"
#include "ui/CursorAnimator.h"
#include "ui/CustomContentSizeFilter.h"
#include "ui/DollarAnimationController.h"
#include "ui/DragScroller.h"
#include "ui/Fader.h"
#include "ui/GotMoneyCounter.h"
#include "ui/MoverFromBottom.h"
#include "ui/Scaler.h"
#include "ui/ScalerFromZero.h"
#include "ui/ShowTrigger.h"
#include "ui/UIInstaller.h"
#include "ui/UIManager.h"
#include "vehicle/Speedometer.h"

#include <string>
#include <utility>

namespace {

using Icon = UiPictures::Icon;
using Widgets = ScreenWidgets;
using Placement = RaceScreenLayout::Placement;
namespace Layout = RaceScreenLayout;

SceneObject* Place(SceneObject& parent, const std::string& name, const Placement& at) {
    return Widgets::Widget(parent, name, at.anchor, at.offset, at.size);
}

UI::Button* PlaceButton(SceneObject& parent, const std::string& name, const Placement& at, Color color,
                        const std::string& caption) {
    return Widgets::MakeButton(parent, name, at.anchor, at.offset, at.size, color, caption);
}

UI::Text* PlaceLabel(SceneObject& parent, const std::string& name, const std::string& text, const Placement& at,
                     int largest) {
    return Widgets::Label(parent, name, text, at.anchor, at.offset, at.size, largest);
}

constexpr Color kBadge{0.85f, 0.2f, 0.25f, 1.0f};
constexpr Color kCard{0.24f, 0.27f, 0.36f, 1.0f};
// For a panel that opens over another dimmed one, whose words would show through.
constexpr Color kDeepDim{0.0f, 0.0f, 0.0f, 0.92f};
// Where the place screen's money is, and so where the flying dollars set off from.
constexpr Vector2 kMoneyRow{-130.0f, -110.0f};

// A button that offers something for watching an advert: the advert sign, then the amount.
UI::Text* AdvertOffer(UI::Button& button, Vector2 size, const std::string& amount) {
    SceneObject& object = button.sceneObject();
    const float icon = size.y * 0.62f;
    Widgets::Picture(*Widgets::Widget(object, "Advert", {0.0f, 0.5f}, {size.y * 0.2f, 0.0f}, {icon, icon}),
                     UiPictures::IconPicture(Icon::Advert));
    return Widgets::Label(object, "Amount", amount, {1.0f, 0.5f}, {-size.y * 0.2f, 0.0f},
                          {size.x - icon - size.y * 0.6f, size.y * 0.7f}, static_cast<int>(size.y * 0.55f));
}

// A full-screen panel that keeps touches off the race behind it. One opened over the start
// screen dims it deeper, so the words behind do not read through.
SceneObject* Modal(SceneObject& canvas, const std::string& name, Color dim = Widgets::kDim) {
    SceneObject* panel = Widgets::Filler(canvas, name);
    Widgets::Picture(*panel, Sprite(), dim, true);
    return panel;
}

SceneObject* Box(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    SceneObject* box = Widgets::Widget(parent, name, anchor, offset, size);
    Widgets::Picture(*box, UiPictures::Panel(size))->preserveAspect = false;
    return box;
}

// A coin sign with its amount: the start screen's wallet under a stack of coins, the race's
// coins of this level under a single one, so the two never read as the same count.
UI::Text* CounterBox(SceneObject& parent, const std::string& name, const std::string& labelName, Sprite icon) {
    const Placement& at = Layout::kCoinBox;
    SceneObject* box = Box(parent, name, at.anchor, at.offset, at.size);
    Widgets::Picture(*Widgets::Widget(*box, "Coin", {0.0f, 0.5f}, {14.0f, 0.0f}, {76.0f, 76.0f}), std::move(icon));
    return Widgets::Label(*box, labelName, "0", {0.0f, 0.5f}, {104.0f, 0.0f}, {172.0f, 80.0f}, 64,
                          TextAnchor::MiddleLeft);
}

UI::Button* PowerUpButton(SceneObject& parent, const std::string& name, Icon icon, const Placement& at) {
    SceneObject* object = Place(parent, name, at);
    Widgets::Picture(*object, UiPictures::IconPicture(icon), Widgets::kWhite, true);
    auto* button = object->AddComponent<UI::Button>();
    // Child 0: the stock left, child 1: the offer of one more for an advert.
    SceneObject* stock = Widgets::Widget(*object, "Stock", {1.0f, 1.0f}, {6.0f, 6.0f}, {70.0f, 70.0f});
    Widgets::Picture(*stock, UiPictures::Disc(kBadge, 70.0f));
    Widgets::Style(*Widgets::Filler(*stock, "Count", 10.0f), "0", 44, TextAnchor::MiddleCenter);
    Widgets::Picture(*Widgets::Widget(*object, "Advert", {1.0f, 1.0f}, {6.0f, 6.0f}, {76.0f, 76.0f}),
                     UiPictures::IconPicture(Icon::Advert));
    object->transform().GetChild(1).sceneObject().SetActive(false);
    return button;
}

void BuildTopBar(SceneObject& hud, UIManager& ui) {
    SceneObject* bar = Place(hud, "TopBar", Layout::kTopBar);
    SceneObject* level = Box(*bar, "LevelBox", {0.0f, 0.5f}, Vector2::zero, {290.0f, 130.0f});
    ui.levelCountText =
        Widgets::Style(*Widgets::Filler(*level, "LevelText", 16.0f), "LEVEL 1", 64, TextAnchor::MiddleCenter);
    SceneObject* frame = Widgets::Widget(*bar, "ProgressBarFrame", {0.5f, 0.5f}, Vector2::zero, {360.0f, 56.0f});
    Widgets::Picture(*frame, UiPictures::ProgressBarFrame({360.0f, 56.0f}))->preserveAspect = false;
    UI::Image* fill =
        Widgets::Picture(*Widgets::Filler(*frame, "ProgressBar", 8.0f), UiPictures::ProgressBarFill({344.0f, 40.0f}));
    fill->preserveAspect = false;
    fill->type = UI::Image::Type::Filled;
    fill->fillAmount = 0.0f;
    ui.ProgressBarHandler = fill;
    SceneObject* box = Box(*bar, "PositionBox", {1.0f, 0.5f}, Vector2::zero, {290.0f, 130.0f});
    SceneObject* text = Widgets::Filler(*box, "PositionText", 16.0f);
    ui.position = Widgets::Style(*text, "POS 1/1", 64, TextAnchor::MiddleCenter);
    ui.positionsText = text;
}

void BuildHearts(SceneObject& hud, UIManager& ui) {
    SceneObject* row = Place(hud, "Hearts", Layout::kHearts);
    auto* layout = row->AddComponent<UI::HorizontalLayoutGroup>();
    layout->spacing = 12.0f;
    for (int i = 0; i < 3; ++i) {
        SceneObject* heart =
            Widgets::Widget(*row, "Heart" + std::to_string(i), {0.0f, 1.0f}, Vector2::zero, {90.0f, 90.0f});
        ui.hearts.emplace_back(Widgets::Picture(*heart, UiPictures::Heart()));
        // Levels that count hearts show them.
        heart->SetActive(false);
    }
    auto* filter = row->AddComponent<CustomContentSizeFilter>();
    filter->parent = &InterfaceRect::Of(*row);
    filter->child = &InterfaceRect::Of(row->transform().GetChild(0).sceneObject());
    filter->hlg = layout;
}

void BuildSpeedometer(SceneObject& hud, UIManager& ui) {
    const Placement& at = Layout::kSpeedometer;
    SceneObject* box = Box(hud, "Speedometer", at.anchor, at.offset, at.size);
    auto* speedometer = box->AddComponent<Speedometer>();
    speedometer->speedLabel =
        Widgets::Label(*box, "SpeedText", "0 KM/H", {0.5f, 1.0f}, {0.0f, -14.0f}, {290.0f, 90.0f}, 64);
    SceneObject* frame = Widgets::Widget(*box, "SpeedBarFrame", {0.5f, 0.0f}, {0.0f, 22.0f}, {290.0f, 44.0f});
    Widgets::Picture(*frame, UiPictures::ProgressBarFrame({290.0f, 44.0f}))->preserveAspect = false;
    UI::Image* bar =
        Widgets::Picture(*Widgets::Filler(*frame, "SpeedBar", 7.0f), UiPictures::ProgressBarFill({276.0f, 30.0f}));
    bar->preserveAspect = false;
    bar->type = UI::Image::Type::Filled;
    bar->fillAmount = 0.0f;
    speedometer->speedBar = bar;
    ui.speedometer = box;
}

void BuildStartScreen(SceneObject& hud, UIManager& ui) {
    SceneObject* play = Widgets::Filler(hud, "PlayGame");
    UI::Text* prompt = PlaceLabel(*play, "TapToPlay", "TAP TO PLAY", Layout::kTapToPlay, 110);
    prompt->sceneObject().AddComponent<Scaler>();
    ui.tutorial = PlaceLabel(*play, "Tutorial", "HOLD TO DRIVE\nSLIDE TO STEER", Layout::kTutorial, 56);
    for (UI::Text* words : {prompt, ui.tutorial.get()}) words->outlineWidth = Layout::kPromptOutline;
    SceneObject* pointer = Place(*play, "Pointer", Layout::kPointer);
    Widgets::Picture(*pointer, UiPictures::IconPicture(Icon::Pointer));
    pointer->AddComponent<CursorAnimator>()->length = 160.0f;
    ui.playGame = play;

    ui.garagePanelButton = PlaceButton(hud, "GaragePanelButton", Layout::kCarsButton, Widgets::kBlue, "CARS");
    ui.garagePanelButton->onClick.AddListener(ui, &UIManager::ShowShop);
    ui.settingsButton = PlaceButton(hud, "SettingsButton", Layout::kSettingsButton, Widgets::kGrey, "SETTINGS");
    ui.settingsButton->onClick.AddListener(ui, &UIManager::ShowSettings);
}

// Everything the start screen and the race share: shown and hidden as one by the screens.
void BuildGameplayStuff(SceneObject& canvas, UIManager& ui) {
    SceneObject* hud = Widgets::Filler(canvas, "GameplayStuff");
    ui.gameplayStuff = hud;
    BuildTopBar(*hud, ui);
    ui.coinsOnLevelCount = CounterBox(*hud, "CoinsOnLevelBox", "CoinsOnLevelCount", UiPictures::Coin());
    BuildHearts(*hud, ui);
    ui.skipButton = PlaceButton(*hud, "SkipButton", Layout::kSkipButton, Widgets::kGrey, "SKIP");
    ui.skipButton->onClick.AddListener(ui, &UIManager::ShowSkipMenu);
    BuildSpeedometer(*hud, ui);
    ui.nitroboosterButton = PowerUpButton(*hud, "NitroButton", Icon::Nitro, Layout::kNitroButton);
    ui.nitroboosterButton->onClick.AddListener(ui, &UIManager::ApplyNitro);
    ui.rocketButton = PowerUpButton(*hud, "RocketButton", Icon::Rocket, Layout::kRocketButton);
    ui.rocketButton->onClick.AddListener(ui, &UIManager::ShootRocket);
    ui.invisibilityButton = PowerUpButton(*hud, "ShieldButton", Icon::Shield, Layout::kShieldButton);
    ui.invisibilityButton->onClick.AddListener(ui, &UIManager::ApplyInvisibility);
    BuildStartScreen(*hud, ui);
}

void BuildShopButtons(SceneObject& canvas, UIManager& ui) {
    UI::Button* garage = PlaceButton(canvas, "GarageButton", Layout::kShopGarageButton, Widgets::kBlue, "GARAGE");
    garage->onClick.AddListener(ui, &UIManager::LoadGarage);
    ui.garageButton = garage->sceneObject();
    ui.garageButton->SetActive(false);
    ui.backButtonViecles = PlaceButton(canvas, "BackButtonViecles", Layout::kShopBackButton, Widgets::kGrey, "BACK");
    ui.backButtonViecles->onClick.AddListener(ui, &UIManager::HideShop);
    ui.backButtonViecles->sceneObject().SetActive(false);
}

void BuildPlaceScreen(SceneObject& canvas, UIManager& ui) {
    SceneObject* panel = Modal(canvas, "PlaceToFinish");
    Widgets::Label(*panel, "Title", "FINISHED", {0.5f, 0.5f}, {0.0f, 640.0f}, {860.0f, 140.0f}, 110);
    SceneObject* trophy = Widgets::Widget(*panel, "Trophy", {0.5f, 0.5f}, {0.0f, 360.0f}, {360.0f, 360.0f});
    ui.tropheyPlaceholder = Widgets::Picture(*trophy, ui.trophies.front());
    trophy->AddComponent<ScalerFromZero>();
    Widgets::Label(*panel, "PlaceLabel", "PLACE", {0.5f, 0.5f}, {0.0f, 130.0f}, {400.0f, 70.0f}, 56);
    ui.placeCountText =
        Widgets::Label(*panel, "PlaceCountText", "1", {0.5f, 0.5f}, {0.0f, 30.0f}, {300.0f, 130.0f}, 120);
    Widgets::Picture(*Widgets::Widget(*panel, "Dollar", {0.5f, 0.5f}, kMoneyRow, {120.0f, 74.0f}),
                     UiPictures::Dollar());
    ui.moneyText = Widgets::Label(*panel, "MoneyText", "0", {0.5f, 0.5f}, {kMoneyRow.x + 230.0f, kMoneyRow.y},
                                  {300.0f, 110.0f}, 96, TextAnchor::MiddleLeft);

    const Vector2 offerSize{600.0f, 150.0f};
    UI::Button* more = Widgets::MakeButton(*panel, "GetMoreMoneyButton", {0.5f, 0.5f}, {0.0f, -320.0f}, offerSize,
                                           Widgets::kGreen, "");
    more->onClick.AddListener(ui, &UIManager::GetMoreMoney);
    ui.moreMoneyText = AdvertOffer(*more, offerSize, "+300");
    more->sceneObject().AddComponent<Scaler>()->scale = {1.06f, 1.06f, 1.0f};
    ui.GetMoreMoneyButton = more->sceneObject();

    // The way on appears only after the offer has had its moment.
    SceneObject* choices = Widgets::Widget(*panel, "Buttons", {0.5f, 0.5f}, {0.0f, -540.0f}, {920.0f, 150.0f});
    choices->AddComponent<Fader>()->canvasGroup1 = choices->AddComponent<CanvasGroup>();
    // Without the replay button (first place) the continue button takes the middle.
    auto* row = choices->AddComponent<UI::HorizontalLayoutGroup>();
    row->spacing = 40.0f;
    row->childAlignment = TextAnchor::MiddleCenter;
    UI::Button* replay = Widgets::MakeButton(*choices, "ReplayButton", {0.0f, 0.5f}, Vector2::zero, {440.0f, 140.0f},
                                             Widgets::kOrange, "REPLAY");
    replay->onClick.AddListener(ui, &UIManager::Retry);
    replay->sceneObject().SetActive(false);
    ui.replayButton = replay->sceneObject();
    Widgets::MakeButton(*choices, "ContinueButton", {1.0f, 0.5f}, Vector2::zero, {440.0f, 140.0f}, Widgets::kGreen,
                        "CONTINUE")
        ->onClick.AddListener(ui, &UIManager::Continue);
    panel->SetActive(false);
    ui.placeToFinish = panel;
}

void BuildLevelDone(SceneObject& canvas, UIManager& ui) {
    SceneObject* panel = Modal(canvas, "LevelDone");
    Widgets::Label(*panel, "Title", "LEVEL COMPLETE", {0.5f, 0.5f}, {0.0f, 560.0f}, {900.0f, 140.0f}, 110);
    Widgets::Picture(*Widgets::Widget(*panel, "Coin", {0.5f, 0.5f}, {0.0f, 330.0f}, {200.0f, 200.0f}),
                     UiPictures::Coin());
    const Vector2 manySize{620.0f, 170.0f};
    UI::Button* many =
        Widgets::MakeButton(*panel, "ManyCoinsButton", {0.5f, 0.5f}, {0.0f, 60.0f}, manySize, Widgets::kGreen, "");
    ui.manyCoinsText = AdvertOffer(*many, manySize, "+150");
    // The better offer rises in from below the screen.
    auto* rise = many->sceneObject().AddComponent<MoverFromBottom>();
    rise->animPoint = &Widgets::Widget(*panel, "AnimPoint", {0.5f, 0.0f}, {0.0f, -300.0f}, {10.0f, 10.0f})->transform();
    UI::Button* less = Widgets::MakeButton(*panel, "LessCoinsButton", {0.5f, 0.5f}, {0.0f, -160.0f}, {460.0f, 130.0f},
                                           Widgets::kGrey, "");
    ui.lessCoinsText =
        Widgets::Style(*Widgets::Filler(less->sceneObject(), "Amount", 22.0f), "+50", 64, TextAnchor::MiddleCenter);
    panel->SetActive(false);
    ui.levelDone = panel;
}

void BuildLevelFailed(SceneObject& canvas, UIManager& ui) {
    SceneObject* panel = Modal(canvas, "LevelFailed");
    Widgets::Label(*panel, "Title", "LEVEL FAILED", {0.5f, 0.5f}, {0.0f, 440.0f}, {900.0f, 140.0f}, 110);
    Widgets::Picture(*Widgets::Widget(*panel, "Heart", {0.5f, 0.5f}, {0.0f, 220.0f}, {200.0f, 200.0f}),
                     UiPictures::Heart(), Widgets::kGrey);
    Widgets::MakeButton(*panel, "RetryButton", {0.5f, 0.5f}, {0.0f, -20.0f}, {480.0f, 150.0f}, Widgets::kOrange,
                        "RETRY")
        ->onClick.AddListener(ui, &UIManager::Retry);
    Widgets::MakeButton(*panel, "GarageButton", {0.5f, 0.5f}, {0.0f, -210.0f}, {480.0f, 130.0f}, Widgets::kBlue,
                        "GARAGE")
        ->onClick.AddListener(ui, &UIManager::LoadGarage);
    panel->SetActive(false);
    ui.levelFailed = panel;
}

void BuildNewCar(SceneObject& canvas, UIManager& ui) {
    SceneObject* panel = Modal(canvas, "NewCarAvailable");
    Widgets::Label(*panel, "Title", "NEW CAR!", {0.5f, 0.5f}, {0.0f, 600.0f}, {900.0f, 140.0f}, 110);
    ui.carAvailiableImage = Widgets::Picture(
        *Widgets::Widget(*panel, "CarImage", {0.5f, 0.5f}, {0.0f, 260.0f}, {760.0f, 460.0f}), Sprite());
    Widgets::MakeButton(*panel, "ClaimButton", {0.5f, 0.5f}, {0.0f, -80.0f}, {560.0f, 160.0f}, Widgets::kGreen, "CLAIM")
        ->onClick.AddListener(ui, &UIManager::OnCliamCar);
    Widgets::MakeButton(*panel, "SkipCarButton", {0.5f, 0.5f}, {0.0f, -270.0f}, {420.0f, 120.0f}, Widgets::kGrey,
                        "NO, THANKS")
        ->onClick.AddListener(ui, &UIManager::OnSkipCar);
    panel->SetActive(false);
    ui.newCarAvailable = panel;
}

void BuildSkipMenu(SceneObject& canvas, UIManager& ui) {
    SceneObject* panel = Modal(canvas, "SkipMenu", kDeepDim);
    SceneObject* box = Box(*panel, "Box", {0.5f, 0.5f}, Vector2::zero, {860.0f, 560.0f});
    Widgets::Label(*box, "Question", "SKIP THIS LEVEL?", {0.5f, 1.0f}, {0.0f, -70.0f}, {760.0f, 130.0f}, 90);
    Widgets::MakeButton(*box, "YesButton", {0.5f, 0.0f}, {-190.0f, 70.0f}, {340.0f, 140.0f}, Widgets::kGreen, "SKIP")
        ->onClick.AddListener(ui, &UIManager::SkipLevel);
    Widgets::MakeButton(*box, "NoButton", {0.5f, 0.0f}, {190.0f, 70.0f}, {340.0f, 140.0f}, Widgets::kGrey, "NO")
        ->onClick.AddListener(ui, &UIManager::CloseSkipMenu);
    panel->SetActive(false);
    ui.skipMenu = panel;
}

void BuildSettings(SceneObject& canvas, UIManager& ui) {
    SceneObject* panel = Modal(canvas, "Settings", kDeepDim);
    SceneObject* box = Box(*panel, "Box", {0.5f, 0.5f}, Vector2::zero, {860.0f, 900.0f});
    Widgets::Label(*box, "Title", "SETTINGS", {0.5f, 1.0f}, {0.0f, -50.0f}, {700.0f, 130.0f}, 96);
    Widgets::MakeButton(*box, "RateUsButton", {0.5f, 1.0f}, {-190.0f, -220.0f}, {360.0f, 120.0f}, Widgets::kGreen,
                        "RATE US")
        ->sceneObject()
        .AddComponent<RateUsButton>();
    Widgets::MakeButton(*box, "PrivacyButton", {0.5f, 1.0f}, {190.0f, -220.0f}, {360.0f, 120.0f}, Widgets::kBlue,
                        "PRIVACY")
        ->sceneObject()
        .AddComponent<PrivacyPolicyButton>();
    Widgets::MakeButton(*box, "RestartButton", {0.5f, 0.5f}, {0.0f, -40.0f}, {600.0f, 140.0f}, Widgets::kOrange,
                        "RESTART LEVEL")
        ->onClick.AddListener(ui, &UIManager::RestartLevel);
    Widgets::MakeButton(*box, "CloseButton", {0.5f, 0.0f}, {0.0f, 60.0f}, {400.0f, 130.0f}, Widgets::kGrey, "CLOSE")
        ->onClick.AddListener(ui, &UIManager::HideSettings);
    panel->SetActive(false);
    ui.settings = panel;
}

void BuildUniqueCarPanel(SceneObject& canvas, UIManager& ui) {
    SceneObject* panel = Widgets::Filler(canvas, "RewardedAdPanel");
    Widgets::Picture(*Widgets::Filler(*panel, "Dim"), Sprite(), kDeepDim, true);
    Widgets::Label(*panel, "Title", "UNIQUE CAR", {0.5f, 0.5f}, {0.0f, 600.0f}, {900.0f, 140.0f}, 110);
    const Vector2 offerSize{600.0f, 160.0f};
    UI::Button* get =
        Widgets::MakeButton(*panel, "GetButton", {0.5f, 0.5f}, {0.0f, -80.0f}, offerSize, Widgets::kGreen, "");
    get->onClick.AddListener(ui, &UIManager::GetUniqueCar);
    AdvertOffer(*get, offerSize, "GET IT");
    Widgets::MakeButton(*panel, "CloseButton", {0.5f, 0.5f}, {0.0f, -270.0f}, {420.0f, 120.0f}, Widgets::kGrey,
                        "NO, THANKS")
        ->onClick.AddListener(ui, &UIManager::CloseRewardedAdPanel);
    // Child 4: the offered car's picture.
    Widgets::Picture(*Widgets::Widget(*panel, "CarImage", {0.5f, 0.5f}, {0.0f, 260.0f}, {760.0f, 460.0f}), Sprite());
    panel->SetActive(false);
    ui.rewardedAdPanel = panel;
}

// Big counts over the start screen: 3, 2, 1, then the race screen shows the race HUD.
void BuildCountdown(SceneObject& canvas) {
    SceneObject* element = Place(canvas, "StartCounter", Layout::kCountdown);
    element->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* counter = element->AddComponent<StartCounter>();
    counter->count = 3;
    auto* digits = element->AddComponent<CountdownLabel>();
    digits->counter = counter;
    digits->label = Widgets::Style(*Widgets::Filler(*element, "Count"), "3", 300, TextAnchor::MiddleCenter);
    digits->label->resizeTextMaxSize = 300;
    element->AddComponent<ShowTrigger>()->onShown.AddListener(*counter, &StartCounter::StartCouterer);
}

// A card of the car shop: the car's picture (darkened under a lock while it is locked), and
// below it what it costs, or a badge on the car the player drives.
CarCard& BuildCarCard(SceneObject& row, Shop& shop) {
    const Vector2 size{310.0f, 330.0f};
    SceneObject* object = Widgets::Widget(row, "CarCard", {0.0f, 1.0f}, Vector2::zero, size);
    Widgets::Picture(*object, UiPictures::ButtonBackground(kCard, size), Widgets::kWhite, true)->preserveAspect = false;
    auto* card = object->AddComponent<CarCard>();
    card->shop = &shop;
    card->button = object->AddComponent<UI::Button>();
    card->button->onClick.AddListener(*card, &CarCard::OnButtonClick);
    const Vector2 pictureSize{290.0f, 190.0f};
    SceneObject* picture = Widgets::Widget(*object, "Car", {0.5f, 1.0f}, {0.0f, -14.0f}, pictureSize);
    card->car = Widgets::Picture(*picture, Sprite());
    // Dark enough to read as locked, light enough to see which car it is.
    card->blackImage = Widgets::Picture(*Widgets::Filler(*picture, "BlackImage"), Sprite(), {0.0f, 0.0f, 0.0f, 0.4f});
    card->lockImage = Widgets::Picture(
        *Widgets::Widget(*picture, "LockImage", {0.5f, 0.5f}, Vector2::zero, {110.0f, 110.0f}), UiPictures::Lock());
    SceneObject* chosen = Widgets::Widget(*object, "BageChosen", {0.5f, 0.0f}, {0.0f, 22.0f}, {250.0f, 84.0f});
    card->bageChosen = Widgets::Picture(*chosen, UiPictures::ButtonBackground(Widgets::kGreen, {250.0f, 84.0f}));
    card->bageChosen->preserveAspect = false;
    Widgets::Style(*Widgets::Filler(*chosen, "Caption", 12.0f), "DRIVING", 48, TextAnchor::MiddleCenter);
    card->iconCoins = Widgets::Picture(
        *Widgets::Widget(*object, "IconCoins", {0.0f, 0.0f}, {24.0f, 26.0f}, {76.0f, 76.0f}), UiPictures::Coin());
    card->price = Widgets::Label(*object, "Price", "0", {0.0f, 0.0f}, {112.0f, 26.0f}, {180.0f, 76.0f}, 60,
                                 TextAnchor::MiddleLeft);
    card->iconAds = Widgets::Picture(*Widgets::Widget(*object, "IconAds", {0.0f, 0.0f}, {24.0f, 22.0f}, {84.0f, 84.0f}),
                                     UiPictures::IconPicture(Icon::Advert));
    card->adsAmount = Widgets::Label(*object, "AdsAmount", "0/0", {0.0f, 0.0f}, {120.0f, 26.0f}, {170.0f, 76.0f}, 60,
                                     TextAnchor::MiddleLeft);
    return *card;
}

UI::Button* ShopTab(SceneObject& box, const std::string& name, Vector2 anchor, const std::string& caption) {
    const Vector2 size{360.0f, 110.0f};
    UI::Button* tab = Widgets::MakeButton(box, name, anchor, {anchor.x < 0.5f ? 40.0f : -40.0f, -24.0f}, size,
                                          Widgets::kBlue, caption);
    // The open tab in full colour, the other one greyed.
    tab->spriteState.pressedSprite = UiPictures::ButtonBackground(Widgets::kBlue, size);
    tab->spriteState.highlightedSprite = UiPictures::ButtonBackground(Widgets::kGrey, size);
    return tab;
}

// The in-race car shop over the start screen: the chosen car stands in the middle of the view
// and the panel along the bottom holds the two tabs, a row of cards dragged sideways, and the
// unlock (shop tab) or play (garage tab) button. Built below the back and garage buttons so
// they stay on top; the whole screen catches touches so none reaches the race behind.
void BuildShop(SceneObject& canvas, UIManager& ui) {
    // The shop runs while its panel is hidden: the new-car screen and the race read its table.
    SceneObject* holder = Widgets::Filler(canvas, "Shop");
    auto* shop = holder->AddComponent<Shop>();
    SceneObject* panel = Widgets::Filler(*holder, "ShopCanvas");
    Widgets::Picture(*panel, Sprite(), {0.0f, 0.0f, 0.0f, 0.0f}, true);
    const Placement& at = Layout::kShopPanel;
    SceneObject* box = Box(*panel, "Panel", at.anchor, at.offset, at.size);
    shop->shop = ShopTab(*box, "ShopTab", {0.0f, 1.0f}, "SHOP");
    shop->shop->onClick.AddListener(*shop, &Shop::ShowShop);
    shop->garage = ShopTab(*box, "GarageTab", {1.0f, 1.0f}, "GARAGE");
    shop->garage->onClick.AddListener(*shop, &Shop::ShowGarage);

    SceneObject* strip = Widgets::Widget(*box, "Cards", {0.5f, 1.0f}, {0.0f, -160.0f}, {1040.0f, 340.0f});
    Widgets::Picture(*strip, Sprite(), {0.0f, 0.0f, 0.0f, 0.0f}, true);
    SceneObject* row = Widgets::Widget(*strip, "Row", {0.0f, 1.0f}, Vector2::zero, {1040.0f, 340.0f});
    auto* layout = row->AddComponent<UI::HorizontalLayoutGroup>();
    layout->spacing = 20.0f;
    layout->padding.left = 10;
    shop->horizontalLayout = layout;
    strip->AddComponent<DragScroller>()->content = &InterfaceRect::Of(*row);
    shop->cardTemplate = &BuildCarCard(*row, *shop);

    shop->unlock = Widgets::MakeButton(*box, "UnlockButton", {0.5f, 0.0f}, {0.0f, 40.0f}, {480.0f, 140.0f},
                                       Widgets::kGreen, Shop::kUnlockCaption);
    shop->unlock->onClick.AddListener(*shop, &Shop::OnUnlock);
    shop->play =
        Widgets::MakeButton(*box, "PlayButton", {0.5f, 0.0f}, {0.0f, 40.0f}, {480.0f, 140.0f}, Widgets::kGreen, "PLAY");
    shop->play->onClick.AddListener(*shop, &Shop::OnPlayInShop);
    shop->play->sceneObject().SetActive(false);
    shop->unlockResult = Widgets::Label(*panel, "UnlockResult", "", {0.5f, 0.0f}, {0.0f, 950.0f}, {900.0f, 110.0f}, 80);
    shop->unlockResult->color = kBadge;
    shop->unlockResult->sceneObject().SetActive(false);

    ui.garagePanelButton->onClick.AddListener(*shop, &Shop::ShowShop);
    panel->SetActive(false);
    ui.shopCanvas = panel;
}

SceneObject* BuildDollar(Scene& scene) {
    SceneObject* dollar = scene.CreateTemplate("Dollar");
    InterfaceRect& rect = InterfaceRect::Of(*dollar);
    rect.SetSizeDelta({120.0f, 74.0f});
    rect.SetAnchoredPosition(kMoneyRow);
    Widgets::Picture(*dollar, UiPictures::Dollar());
    dollar->AddComponent<DollarAnimationController>();
    return dollar;
}

}  // namespace

UIManager& RaceScreenBuilder::BuildTemplate(Scene& scene) {
    SceneObject* root = scene.CreateTemplate("UIManager");
    auto* ui = root->AddComponent<UIManager>();
    for (int place = 1; place <= 5; ++place) ui->trophies.push_back(UiPictures::Trophy(place));
    ui->moneyImage = BuildDollar(scene);

    SceneObject* canvas = root->CreateChild("Canvas");
    InterfaceRect::Of(*canvas);
    canvas->AddComponent<Canvas>();
    BuildGameplayStuff(*canvas, *ui);
    ui->coinsAmount = CounterBox(*canvas, "CoinBox", "CoinsAmount", UiPictures::CoinStack());
    ui->controlCarButtons = Widgets::Filler(*canvas, "ControlCarButtons");
    BuildCountdown(*canvas);
    BuildShop(*canvas, *ui);
    BuildShopButtons(*canvas, *ui);
    BuildPlaceScreen(*canvas, *ui);
    BuildLevelDone(*canvas, *ui);
    BuildLevelFailed(*canvas, *ui);
    BuildNewCar(*canvas, *ui);
    BuildSkipMenu(*canvas, *ui);
    BuildSettings(*canvas, *ui);
    BuildUniqueCarPanel(*canvas, *ui);
    return *ui;
}

UIInstaller& RaceScreenBuilder::Build(Scene& scene) {
    UIManager& screen = BuildTemplate(scene);
    auto* installer = scene.CreateSceneObject("UIInstaller")->AddComponent<UIInstaller>();
    installer->_uiManager = &screen;
    scene.CreateSceneObject("EventSystem")->AddComponent<EventSystem>();
    scene.CreateSceneObject("GotMoneyCounter")->AddComponent<GotMoneyCounter>();
    return *installer;
}
