/*
 * Builds the race's whole interface in code: one canvas with the HUD, the start screen, the shop
 * and the panels that open over them. The helpers below create a screen's parts, hook its buttons
 * to UIManager or Shop, and store in UIManager's fields the parts it has to reach later.
 * BuildTemplate runs them in a fixed order, because later siblings lie over earlier ones and some
 * steps use fields that earlier steps filled. Build then hands the finished template to a
 * UIInstaller and adds the event system and the money counter to the scene.
 */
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
#include "platform/ui/MainButton.h"
#include "platform/ui/Text.h"
#include "race/StartCounter.h"
#include "scenes/RaceScreenLayout.h"
#include "scenes/ScreenNames.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/SoundSwitches.h"
#include "scenes/SettingsToggle.h"
#include "economy/PreferenceKeys.h"
#include "scenes/UiPictures.h"
#include "ui/CountdownLabel.h"
#include "ui/CursorAnimator.h"
#include "ui/CustomContentSizeFilter.h"
#include "ui/DollarAnimationController.h"
#include "ui/DragScroller.h"
#include "ui/Fader.h"
#include "ui/GotMoneyCounter.h"
#include "ui/HeartLossEffect.h"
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
namespace Layout = RaceScreenLayout;

// Shared by the disc behind a power-up's stock count and the shop's unlock message.
constexpr Color kBadge{0.85f, 0.2f, 0.25f, 1.0f};
constexpr Color kCard{0.24f, 0.27f, 0.36f, 1.0f};
// Fully transparent, but a picture in this colour can still catch touches. The shop's panel and
// its card strip rely on that.
constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
// Dark enough to read as locked, light enough to see which car it is.
constexpr Color kLocked{0.0f, 0.0f, 0.0f, 0.4f};
// For a panel that opens over another dimmed one, whose words would show through.
constexpr Color kDeepDim{0.0f, 0.0f, 0.0f, 0.92f};

// A button that offers something for watching an advert: the advert sign, then the amount.
UI::Text* AdvertOffer(UI::Button& button, Vector2 size, const std::string& amount) {
    namespace Offer = Layout::AdvertOffer;
    // The sizes below are fractions of the button's height, so the same offer fits buttons of
    // different shapes. The amount gets the width left after the icon and the gaps: were kIcon and
    // kGaps both 0.5, a 300 by 100 button would have a 50 wide icon and 300 - 50 - 50 = 200 for
    // the text.
    SceneObject& object = button.sceneObject();
    const float icon = size.y * Offer::kIcon;
    Widgets::Picture(*Widgets::Widget(object, "Advert", Anchor::kLeftMiddle, {size.y * Offer::kInset, 0.0f},
                                      {icon, icon}),
                     UiPictures::IconPicture(Icon::Advert));
    // The label hangs from the right edge, so its inset is negative to move it inward. It is
    // returned so that a caller can keep it and change the amount later.
    return Widgets::Label(object, "Amount", amount, Anchor::kRightMiddle, {-size.y * Offer::kInset, 0.0f},
                          {size.x - icon - size.y * Offer::kGaps, size.y * Offer::kAmountHeight},
                          static_cast<int>(size.y * Offer::kAmountText));
}

// A full-screen panel that keeps touches off the race behind it. One opened over the start
// screen dims it deeper, so the words behind do not read through.
SceneObject* Modal(SceneObject& canvas, const std::string& name, Color dim = Widgets::kDim) {
    SceneObject* panel = Widgets::Filler(canvas, name);
    // The empty sprite leaves a plain sheet of the dim colour, and the final true makes it take
    // the touches. Parts added to the panel afterwards are its children and so lie over the sheet.
    Widgets::Picture(*panel, Sprite(), dim, true);
    return panel;
}

// A progress bar's frame and its fill, empty, `inset` inside the frame.
UI::Image* ProgressBar(SceneObject& frame, Vector2 size, const std::string& fillName, float inset) {
    // The frame's picture is made for exactly this size, so it is stretched to its rectangle
    // instead of keeping its own proportions.
    Widgets::Picture(frame, UiPictures::ProgressBarFrame(size))->preserveAspect = false;
    // The fill's picture is made for the frame less its inset, the same rectangle the filler
    // object takes, so the two line up.
    UI::Image* fill = Widgets::Picture(*Widgets::Filler(frame, fillName, inset),
                                       UiPictures::ProgressBarFill(Widgets::Inset(size, inset)));
    fill->preserveAspect = false;
    // Filled shows a part of the picture instead of squeezing it: at fillAmount 0.25 a quarter of
    // the bar is visible, and its full size stays the same.
    fill->type = UI::Image::Type::Filled;
    fill->fillAmount = 0.0f;
    // The fill is returned, not the frame, because progress is shown by changing its fillAmount.
    return fill;
}

// A coin sign with its amount: the start screen's wallet under a stack of coins, the race's
// coins of this level under a single one, so the two never read as the same count.
UI::Text* CounterBox(SceneObject& parent, const Placement& at, const Placement& coin, const std::string& labelName,
                     Sprite icon) {
    // The coin and the count are children of the box, so they move and hide with it. Both counters
    // share the kCount placement, and Renamed gives each label its own name.
    SceneObject* box = Widgets::PlaceBox(parent, at);
    Widgets::Picture(*Widgets::Place(*box, coin), std::move(icon));
    return Widgets::PartLabel(*box, Renamed(Layout::CoinCounter::kCount, labelName.c_str()), "0",
                              TextAnchor::MiddleLeft);
}

// Makes a power-up button with its stock badge and advert sign, but without a click handler, which
// the caller adds. The order of the two children is part of the contract: the stock must stay
// first and the advert sign second.
UI::Button* PowerUpButton(SceneObject& parent, Icon icon, const Placement& at) {
    namespace PowerUp = Layout::PowerUp;
    SceneObject* object = Widgets::Place(parent, at);
    Widgets::Picture(*object, UiPictures::IconPicture(icon), Widgets::kWhite, true);
    auto* button = object->AddComponent<UI::Button>();
    // Child 0: the stock left, child 1: the offer of one more for an advert.
    SceneObject* stock = Widgets::Part(*object, PowerUp::kStock);
    Widgets::Picture(*stock, UiPictures::Disc(kBadge, PowerUp::kStock.size.x));
    // The count is a child of the badge and not of the button, so it does not shift the button's
    // child indices.
    Widgets::Style(*Widgets::Filler(*stock, "Count", PowerUp::kCountInset), "0", PowerUp::kCountSize,
                   TextAnchor::MiddleCenter);
    Widgets::Picture(*Widgets::Part(*object, PowerUp::kAdvert), UiPictures::IconPicture(Icon::Advert));
    // The advert sign is picked by index, so a child inserted before it would be hidden in its
    // place. The button therefore starts out showing its stock.
    object->transform().GetChild(1).sceneObject().SetActive(false);
    return button;
}

// Fills the bar across the top with the level, the progress and the race position. The texts set
// here are only starting values; UIManager keeps the labels and the progress fill so that they can
// be updated.
void BuildTopBar(SceneObject& hud, UIManager& ui) {
    namespace Bar = Layout::TopBar;
    SceneObject* bar = Widgets::Place(hud, Layout::kTopBar);
    SceneObject* level = Widgets::PlaceBox(*bar, Bar::kLevelBox);
    ui.levelCountText = Widgets::Style(*Widgets::Filler(*level, "LevelText", Bar::kTextInset), "LEVEL 1",
                                       Bar::kTextSize, TextAnchor::MiddleCenter);
    SceneObject* frame = Widgets::Place(*bar, Bar::kProgressBarFrame);
    ui.ProgressBarHandler = ProgressBar(*frame, Bar::kProgressBarFrame.size, "ProgressBar", Bar::kBarInset);
    SceneObject* box = Widgets::PlaceBox(*bar, Bar::kPositionBox);
    SceneObject* text = Widgets::Filler(*box, "PositionText", Bar::kTextInset);
    // position and positionsText refer to the same object: the first is its text component, for
    // changing the words, the second the object itself, for showing or hiding it.
    ui.position = Widgets::Style(*text, "POS 1/1", Bar::kTextSize, TextAnchor::MiddleCenter);
    ui.positionsText = text;
}

void BuildHearts(SceneObject& hud, UIManager& ui) {
    SceneObject* row = Widgets::Place(hud, Layout::kHearts);
    auto* layout = row->AddComponent<UI::HorizontalLayoutGroup>();
    layout->spacing = Layout::Hearts::kSpacing;
    for (int i = 0; i < 3; ++i) {
        // A named local keeps the characters behind c_str() alive until the end of the pass, past
        // the Part call that uses them. The index is appended to the placement's name, giving
        // endings 0, 1 and 2.
        const std::string name = Layout::Hearts::kHeart.name + std::to_string(i);
        SceneObject* heart = Widgets::Part(*row, Renamed(Layout::Hearts::kHeart, name.c_str()));
        ui.hearts.emplace_back(Widgets::Picture(*heart, UiPictures::Heart()));
        // Levels that count hearts show them.
        heart->SetActive(false);
    }
    auto* filter = row->AddComponent<CustomContentSizeFilter>();
    filter->parent = &InterfaceRect::Of(*row);
    // The first heart stands for them all as the filter's child, so this has to come after the
    // loop: before it the row has no child 0.
    filter->child = &InterfaceRect::Of(row->transform().GetChild(0).sceneObject());
    filter->hlg = layout;
}

// Puts the Speedometer component on the box that also holds its label and bar, so switching that
// one object covers the whole instrument.
void BuildSpeedometer(SceneObject& hud, UIManager& ui) {
    namespace Parts = Layout::Speedometer;
    SceneObject* box = Widgets::PlaceBox(hud, Layout::kSpeedometer);
    auto* speedometer = box->AddComponent<Speedometer>();
    speedometer->speedLabel = Widgets::PlaceLabel(*box, Parts::kSpeedText, "0 KM/H");
    SceneObject* frame = Widgets::Place(*box, Parts::kSpeedBarFrame);
    speedometer->speedBar = ProgressBar(*frame, Parts::kSpeedBarFrame.size, "SpeedBar", Parts::kBarInset);
    // The box is stored, not the component: UIManager gets the object to show or hide, while the
    // label and the bar are left to Speedometer.
    ui.speedometer = box;
}

// The prompt, the tutorial and the pointer hang under PlayGame and can be hidden together through
// ui.playGame. The two buttons below are children of the HUD instead.
void BuildStartScreen(SceneObject& hud, UIManager& ui) {
    SceneObject* play = Widgets::Filler(hud, "PlayGame");
    UI::Text* prompt = Widgets::PlaceLabel(*play, Layout::kTapToPlay, "TAP TO PLAY");
    prompt->sceneObject().AddComponent<Scaler>();
    ui.tutorial = Widgets::PlaceLabel(*play, Layout::kTutorial, "HOLD TO DRIVE\nSLIDE TO STEER");
    // Both lines are drawn straight over the race without a panel behind them, so they get an
    // outline.
    for (UI::Text* words : {prompt, ui.tutorial.get()}) words->outlineWidth = Layout::kPromptOutline;
    SceneObject* pointer = Widgets::Place(*play, Layout::kPointer);
    Widgets::Picture(*pointer, UiPictures::IconPicture(Icon::Pointer));
    pointer->AddComponent<CursorAnimator>()->length = Layout::kPointerSlide;
    ui.playGame = play;

    // Since this button and the settings button are not under PlayGame, hiding ui.playGame leaves
    // them on the screen; they have to be hidden on their own. BuildShop later adds a second
    // listener to this one.
    ui.garagePanelButton = Widgets::PlaceButton(hud, Layout::kCarsButton, Widgets::kBlue, "CARS");
    ui.garagePanelButton->onClick.AddListener(ui, &UIManager::ShowShop);
    ui.settingsButton = Widgets::PlaceButton(hud, Layout::kSettingsButton, Widgets::kGrey, "SETTINGS");
    ui.settingsButton->onClick.AddListener(ui, &UIManager::ShowSettings);
}

// Everything the start screen and the race share: shown and hidden as one by the screens.
void BuildGameplayStuff(SceneObject& canvas, UIManager& ui) {
    SceneObject* hud = Widgets::Filler(canvas, "GameplayStuff");
    ui.gameplayStuff = hud;
    BuildTopBar(*hud, ui);
    // This counter sits inside GameplayStuff and disappears with it, unlike the wallet, which
    // BuildTemplate puts directly on the canvas.
    ui.coinsOnLevelCount =
        CounterBox(*hud, Layout::kCoinsOnLevelBox, Layout::kCoinsOnLevelCoin, "CoinsOnLevelCount", UiPictures::Coin());
    BuildHearts(*hud, ui);
    ui.skipButton = Widgets::PlaceButton(*hud, Layout::kSkipButton, Widgets::kGrey, "SKIP");
    ui.skipButton->onClick.AddListener(ui, &UIManager::ShowSkipMenu);
    BuildSpeedometer(*hud, ui);
    // The three power-ups are built alike and differ only in icon, place and handler. Their stock
    // counts all start at "0".
    ui.nitroboosterButton = PowerUpButton(*hud, Icon::Nitro, Layout::kNitroButton);
    ui.nitroboosterButton->onClick.AddListener(ui, &UIManager::ApplyNitro);
    ui.rocketButton = PowerUpButton(*hud, Icon::Rocket, Layout::kRocketButton);
    ui.rocketButton->onClick.AddListener(ui, &UIManager::ShootRocket);
    ui.invisibilityButton = PowerUpButton(*hud, Icon::Shield, Layout::kShieldButton);
    ui.invisibilityButton->onClick.AddListener(ui, &UIManager::ApplyInvisibility);
    BuildStartScreen(*hud, ui);
}

// Builds the shop's two way-out buttons directly on the canvas, hidden. They must be created after
// BuildShop, or the shop's full-screen touch catcher would lie over them and take their presses.
void BuildShopButtons(SceneObject& canvas, UIManager& ui) {
    UI::Button* garage = Widgets::PlaceButton(canvas, Layout::kShopGarageButton, Widgets::kBlue, "GARAGE");
    garage->onClick.AddListener(ui, &UIManager::LoadGarage);
    // Here the object is kept, while backButtonViecles below keeps the Button itself, so hiding
    // that one goes through sceneObject().
    ui.garageButton = garage->sceneObject();
    ui.garageButton->SetActive(false);
    ui.backButtonViecles = Widgets::PlaceButton(canvas, Layout::kShopBackButton, Widgets::kGrey, "BACK");
    ui.backButtonViecles->onClick.AddListener(ui, &UIManager::HideShop);
    ui.backButtonViecles->sceneObject().SetActive(false);
}

// Builds the finish screen with the trophy, the place, the prize and the ways on. ui.trophies must
// already be filled, since front() has no meaning on an empty list.
void BuildPlaceScreen(SceneObject& canvas, UIManager& ui) {
    namespace At = Layout::PlaceScreen;
    SceneObject* panel = Modal(canvas, "PlaceToFinish");
    Widgets::PlaceLabel(*panel, At::kTitle, "FINISHED");
    SceneObject* trophy = Widgets::Place(*panel, At::kTrophy);
    // The first-place trophy is only the starting picture. The image is kept in UIManager so that
    // it can be swapped for the one that matches the result.
    ui.tropheyPlaceholder = Widgets::Picture(*trophy, ui.trophies.front());
    trophy->AddComponent<ScalerFromZero>();
    Widgets::PlaceLabel(*panel, At::kPlaceLabel, "PLACE");
    ui.placeCountText = Widgets::PlaceLabel(*panel, At::kPlaceCount, "1");
    Widgets::Picture(*Widgets::Place(*panel, At::kDollar), UiPictures::Dollar());
    ui.moneyText = Widgets::PlaceLabel(*panel, At::kMoney, "0", TextAnchor::MiddleLeft);

    // The caption is empty because AdvertOffer lays out its own icon and amount on the button.
    UI::Button* more = Widgets::PlaceButton(*panel, At::kMoreMoney, Widgets::kGreen, "");
    more->onClick.AddListener(ui, &UIManager::GetMoreMoney);
    ui.moreMoneyText = AdvertOffer(*more, At::kMoreMoney.size, "+300");
    // The pulse changes width and height by the same factor, so the button keeps its shape; depth
    // stays at 1.
    more->sceneObject().AddComponent<Scaler>()->scale = {At::kMoreMoneyPulse, At::kMoreMoneyPulse, 1.0f};
    ui.GetMoreMoneyButton = more->sceneObject();

    // The way on appears only after the offer has had its moment.
    SceneObject* choices = Widgets::Place(*panel, At::kButtons);
    // One CanvasGroup on the row covers both buttons, so the Fader brings them in together and not
    // one by one.
    choices->AddComponent<Fader>()->canvasGroup1 = choices->AddComponent<CanvasGroup>();
    // Without the replay button (first place) the continue button takes the middle.
    auto* row = choices->AddComponent<UI::HorizontalLayoutGroup>();
    row->spacing = At::kButtonSpacing;
    row->childAlignment = TextAnchor::MiddleCenter;
    // Created before the continue button, so it stands to its left in the row. It starts hidden,
    // and the row then holds continue alone.
    UI::Button* replay = Widgets::PlaceButton(*choices, At::kReplay, Widgets::kOrange, "REPLAY");
    replay->onClick.AddListener(ui, &UIManager::Retry);
    replay->sceneObject().SetActive(false);
    ui.replayButton = replay->sceneObject();
    Widgets::PlaceButton(*choices, At::kContinue, Widgets::kGreen, "CONTINUE")
        ->onClick.AddListener(ui, &UIManager::Continue);
    panel->SetActive(false);
    ui.placeToFinish = panel;
}

// Builds the level-complete screen with a large offer for an advert and a smaller plain reward.
// Both amount labels are kept in UIManager, so the figures written here are only starting values.
void BuildLevelDone(SceneObject& canvas, UIManager& ui) {
    namespace At = Layout::LevelDone;
    SceneObject* panel = Modal(canvas, "LevelDone");
    Widgets::PlaceLabel(*panel, At::kTitle, "LEVEL COMPLETE");
    Widgets::Picture(*Widgets::Place(*panel, At::kCoin), UiPictures::Coin());
    UI::Button* many = Widgets::PlaceButton(*panel, At::kManyCoins, Widgets::kGreen, "");
    ui.manyCoinsText = AdvertOffer(*many, At::kManyCoins.size, "+150");
    // The better offer rises in from below the screen.
    auto* rise = many->sceneObject().AddComponent<MoverFromBottom>();
    // An object without a picture marks the point for the movement. Only its transform is used, so
    // moving kRiseFrom in the layout changes the animation and nothing visible.
    rise->animPoint = &Widgets::Place(*panel, At::kRiseFrom)->transform();
    UI::Button* less = Widgets::PlaceButton(*panel, At::kLessCoins, Widgets::kGrey, "");
    ui.lessCoinsText = Widgets::Style(*Widgets::Filler(less->sceneObject(), "Amount", At::kLessCoinsTextInset), "+50",
                                      At::kLessCoinsTextSize, TextAnchor::MiddleCenter);
    panel->SetActive(false);
    ui.levelDone = panel;
}

// Builds the level-failed screen. Its buttons share handlers with other screens: Retry also serves
// the finish screen's replay button and LoadGarage the shop's garage button, so a change to either
// handler shows in both places.
void BuildLevelFailed(SceneObject& canvas, UIManager& ui) {
    namespace At = Layout::LevelFailed;
    SceneObject* panel = Modal(canvas, "LevelFailed");
    Widgets::PlaceLabel(*panel, At::kTitle, "LEVEL FAILED");
    // The same heart picture as in the HUD, tinted grey to show it as lost.
    Widgets::Picture(*Widgets::Place(*panel, At::kHeart), UiPictures::Heart(), Widgets::kGrey);
    Widgets::PlaceButton(*panel, At::kRetry, Widgets::kOrange, "RETRY")->onClick.AddListener(ui, &UIManager::Retry);
    Widgets::PlaceButton(*panel, At::kGarage, Widgets::kBlue, "GARAGE")
        ->onClick.AddListener(ui, &UIManager::LoadGarage);
    panel->SetActive(false);
    ui.levelFailed = panel;
}

// Over every screen, so the last heart's flash shows on the level-failed screen too.
void BuildHeartLossFlash(SceneObject& root, SceneObject& canvas, UIManager& ui) {
    SceneObject* flash = Widgets::Filler(canvas, "HeartLossFlash");
    auto* edge = Widgets::Picture(*flash, UiPictures::EdgeGlow());
    edge->preserveAspect = false;
    flash->SetActive(false);
    // The effect goes on the root and not on the flash, which starts switched off. It can thus run
    // while the flash is hidden and switch it on through edgeFlash.
    ui.heartLossEffect = root.AddComponent<HeartLossEffect>();
    ui.heartLossEffect->edgeFlash = edge;
}

// Builds the screen that offers a newly available car. The picture starts empty, since the car is
// not known when the template is built; UIManager keeps the image to fill in later.
void BuildNewCar(SceneObject& canvas, UIManager& ui) {
    namespace At = Layout::NewCar;
    SceneObject* panel = Modal(canvas, "NewCarAvailable");
    Widgets::PlaceLabel(*panel, At::kTitle, "NEW CAR!");
    ui.carAvailiableImage = Widgets::Picture(*Widgets::Place(*panel, At::kCarImage), Sprite());
    Widgets::PlaceButton(*panel, At::kClaim, Widgets::kGreen, "CLAIM")->onClick.AddListener(ui, &UIManager::OnCliamCar);
    Widgets::PlaceButton(*panel, At::kSkipCar, Widgets::kGrey, "NO, THANKS")
        ->onClick.AddListener(ui, &UIManager::OnSkipCar);
    panel->SetActive(false);
    ui.newCarAvailable = panel;
}

// Builds the question that opens from the HUD's skip button. Both answers go to UIManager: one
// skips the level, the other just closes the menu.
void BuildSkipMenu(SceneObject& canvas, UIManager& ui) {
    namespace At = Layout::SkipMenu;
    SceneObject* panel = Modal(canvas, "SkipMenu", kDeepDim);
    SceneObject* box = Widgets::PlaceBox(*panel, At::kBox);
    Widgets::PlaceLabel(*box, At::kQuestion, "SKIP THIS LEVEL?");
    Widgets::PlaceButton(*box, At::kYes, Widgets::kGreen, "SKIP")->onClick.AddListener(ui, &UIManager::SkipLevel);
    Widgets::PlaceButton(*box, At::kNo, Widgets::kGrey, "NO")->onClick.AddListener(ui, &UIManager::CloseSkipMenu);
    panel->SetActive(false);
    ui.skipMenu = panel;
}

// Builds the settings panel. Its controls work in three ways: the rating and privacy buttons carry
// their own components, restart and close call UIManager, and the switches are placed by their own
// helpers.
void BuildSettings(SceneObject& canvas, UIManager& ui) {
    namespace At = Layout::Settings;
    SceneObject* panel = Modal(canvas, "Settings", kDeepDim);
    SceneObject* box = Widgets::PlaceBox(*panel, At::kBox);
    Widgets::PlaceLabel(*box, At::kTitle, "SETTINGS");
    // No listener is added here or on the privacy button; the component attached to the button
    // takes care of the press.
    Widgets::PlaceButton(*box, At::kRateUs, Widgets::kGreen, "RATE US")->sceneObject().AddComponent<RateUsButton>();
    Widgets::PlaceButton(*box, At::kPrivacy, Widgets::kBlue, "PRIVACY")
        ->sceneObject()
        .AddComponent<PrivacyPolicyButton>();
    Widgets::PlaceButton(*box, At::kRestart, Widgets::kOrange, "RESTART LEVEL")
        ->onClick.AddListener(ui, &UIManager::RestartLevel);
    SoundSwitches::Place(*box, At::kSound, At::kMusic, At::kVibration);
    // The ghost switch is tied to its setting by the preference key alone, so whoever reads that
    // setting must use the same key.
    SettingsToggle::Place(*box, At::kGhost, "GHOST", PreferenceKeys::kGhost);
    Widgets::PlaceButton(*box, At::kClose, Widgets::kGrey, "CLOSE")->onClick.AddListener(ui, &UIManager::HideSettings);
    panel->SetActive(false);
    ui.settings = panel;
}

// Builds the offer of a special car for an advert. Its children are found by position: the dim
// sheet is 0, the title 1, the get button 2, the close button 3 and the car's picture 4. Adding or
// moving a part above the picture changes that number.
void BuildUniqueCarPanel(SceneObject& canvas, UIManager& ui) {
    namespace At = Layout::UniqueCar;
    SceneObject* panel = Widgets::Filler(canvas, "RewardedAdPanel");
    // The dim is a child here, whereas Modal paints it on the panel itself. Using Modal would
    // remove one child and move the car's picture from 4 to 3.
    Widgets::Picture(*Widgets::Filler(*panel, "Dim"), Sprite(), kDeepDim, true);
    Widgets::PlaceLabel(*panel, At::kTitle, "UNIQUE CAR");
    UI::Button* get = Widgets::PlaceButton(*panel, At::kGet, Widgets::kGreen, "");
    get->onClick.AddListener(ui, &UIManager::GetUniqueCar);
    // The returned label is not kept, because this caption is fixed wording and not an amount that
    // changes.
    AdvertOffer(*get, At::kGet.size, "GET IT");
    Widgets::PlaceButton(*panel, At::kClose, Widgets::kGrey, "NO, THANKS")
        ->onClick.AddListener(ui, &UIManager::CloseRewardedAdPanel);
    // Child 4: the offered car's picture.
    Widgets::Picture(*Widgets::Place(*panel, At::kCarImage), Sprite());
    panel->SetActive(false);
    ui.rewardedAdPanel = panel;
}

// Big counts over the start screen: 3, 2, 1, then the race screen shows the race HUD.
void BuildCountdown(SceneObject& canvas) {
    SceneObject* element = Widgets::Place(canvas, Layout::kCountdown);
    // The element lies over the start screen, so it must let touches through to what is below.
    element->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* counter = element->AddComponent<StartCounter>();
    // Has to agree with the "3" the label starts with, or the first number shown would differ from
    // the first one counted.
    counter->count = 3;
    auto* digits = element->AddComponent<CountdownLabel>();
    digits->counter = counter;
    digits->label =
        Widgets::Style(*Widgets::Filler(*element, "Count"), "3", Layout::kCountdown.textSize, TextAnchor::MiddleCenter);
    // Caps automatic sizing at the layout's text size, so the digits can shrink to fit but not
    // grow past it.
    digits->label->resizeTextMaxSize = Layout::kCountdown.textSize;
    // Counting starts when the element is shown and not from a call here, so whoever wants the
    // countdown only has to show it.
    element->AddComponent<ShowTrigger>()->onShown.AddListener(*counter, &StartCounter::StartCouterer);
}

// A card of the car shop: the car's picture (darkened under a lock while it is locked), and
// below it what it costs, or a badge on the car the player drives. The card is a template the
// shop copies for every car, so its parts go unnamed on the screen.
CarCard& BuildCarCard(SceneObject& row, Shop& shop) {
    namespace At = Layout::CarCard;
    // The card is made inside the row itself, so it takes its place from the row's layout group.
    SceneObject* object = Widgets::Part(row, At::kCard);
    Widgets::Picture(*object, UiPictures::ButtonBackground(kCard, At::kCard.size), Widgets::kWhite, true)
        ->preserveAspect = false;
    auto* card = object->AddComponent<CarCard>();
    // Gives the card its way back to the shop, which owns the choice of car; the card's own button
    // calls the card first.
    card->shop = &shop;
    card->button = object->AddComponent<UI::Button>();
    card->button->onClick.AddListener(*card, &CarCard::OnButtonClick);
    SceneObject* picture = Widgets::Part(*object, At::kCar);
    card->car = Widgets::Picture(*picture, Sprite());
    // The shade and then the lock are children of the car's picture, in that order, so the shade
    // covers the car and the lock stays bright on top of it.
    card->blackImage = Widgets::Picture(*Widgets::Filler(*picture, "BlackImage"), Sprite(), kLocked);
    card->lockImage = Widgets::Picture(*Widgets::Part(*picture, At::kLockImage), UiPictures::Lock());
    SceneObject* chosen = Widgets::Part(*object, At::kBadge);
    card->bageChosen = Widgets::Picture(*chosen, UiPictures::ButtonBackground(Widgets::kGreen, At::kBadge.size));
    card->bageChosen->preserveAspect = false;
    Widgets::Style(*Widgets::Filler(*chosen, "Caption", At::kBadgeTextInset), "DRIVING", At::kBadgeTextSize,
                   TextAnchor::MiddleCenter);
    // Both kinds of price are built, coins here and adverts below, each as an icon and a text.
    // CarCard holds all four parts so that it can show the pair that applies to its car.
    card->iconCoins = Widgets::Picture(*Widgets::Part(*object, At::kIconCoins), UiPictures::Coin());
    card->price = Widgets::PartLabel(*object, At::kPrice, "0", TextAnchor::MiddleLeft);
    card->iconAds = Widgets::Picture(*Widgets::Part(*object, At::kIconAds), UiPictures::IconPicture(Icon::Advert));
    card->adsAmount = Widgets::PartLabel(*object, At::kAdsAmount, "0/0", TextAnchor::MiddleLeft);
    return *card;
}

// Makes one of the shop's two tabs and leaves the click handler to the caller. Both state pictures
// are made at the tab's own size, so changing between them alters the colour and not the shape.
UI::Button* ShopTab(SceneObject& box, const Placement& at, const std::string& caption) {
    UI::Button* tab = Widgets::PlaceButton(box, at, Widgets::kBlue, caption);
    // The open tab in full colour, the other one greyed.
    tab->spriteState.pressedSprite = UiPictures::ButtonBackground(Widgets::kBlue, at.size);
    tab->spriteState.highlightedSprite = UiPictures::ButtonBackground(Widgets::kGrey, at.size);
    return tab;
}

// The in-race car shop over the start screen: the chosen car stands in the middle of the view
// and the panel along the bottom holds the two tabs, a row of cards dragged sideways, and the
// unlock (shop tab) or play (garage tab) button. Built below the back and garage buttons so
// they stay on top; the whole screen catches touches so none reaches the race behind.
void BuildShop(SceneObject& canvas, UIManager& ui) {
    namespace At = Layout::Shop;
    // The shop runs while its panel is hidden: the new-car screen and the race read its table.
    SceneObject* holder = Widgets::Filler(canvas, "Shop");
    auto* shop = holder->AddComponent<Shop>();
    SceneObject* panel = Widgets::Filler(*holder, "ShopCanvas");
    Widgets::Picture(*panel, Sprite(), kClear, true);
    SceneObject* box = Widgets::PlaceBox(*panel, Layout::kShopPanel);
    shop->shop = ShopTab(*box, At::kShopTab, "SHOP");
    shop->shop->onClick.AddListener(*shop, &Shop::ShowShop);
    shop->garage = ShopTab(*box, At::kGarageTab, "GARAGE");
    shop->garage->onClick.AddListener(*shop, &Shop::ShowGarage);

    SceneObject* strip = Widgets::Place(*box, At::kCards);
    // An invisible picture over the whole strip lets a drag begin in the gaps between cards as
    // well as on a card.
    Widgets::Picture(*strip, Sprite(), kClear, true);
    SceneObject* row = Widgets::Place(*strip, At::kRow);
    auto* layout = row->AddComponent<UI::HorizontalLayoutGroup>();
    layout->spacing = At::kCardSpacing;
    layout->padding.left = At::kRowPadding;
    shop->horizontalLayout = layout;
    // The scroller sits on the strip, which stays still and takes the drag, and moves the row
    // inside it.
    strip->AddComponent<DragScroller>()->content = &InterfaceRect::Of(*row);
    shop->cardTemplate = &BuildCarCard(*row, *shop);

    shop->unlock = Widgets::PlaceButton(*box, At::kUnlockButton, Widgets::kGreen, Shop::kUnlockCaption);
    shop->unlock->onClick.AddListener(*shop, &Shop::OnUnlock);
    shop->play = Widgets::PlaceButton(*box, At::kPlayButton, Widgets::kGreen, "PLAY");
    shop->play->onClick.AddListener(*shop, &Shop::OnPlayInShop);
    // The unlock and play buttons belong to different tabs. Play starts hidden, which matches the
    // shop tab that the cars button opens.
    shop->play->sceneObject().SetActive(false);
    // Placed on the panel and not in the box, and hidden with no words until there is a result to
    // report.
    shop->unlockResult = Widgets::PlaceLabel(*panel, At::kUnlockResult, "");
    shop->unlockResult->color = kBadge;
    shop->unlockResult->sceneObject().SetActive(false);

    // One press now calls both UIManager::ShowShop and Shop::ShowShop, the first for the screens
    // and the second for the cards. The button is made by BuildStartScreen, so BuildGameplayStuff
    // must have run before this.
    ui.garagePanelButton->onClick.AddListener(*shop, &Shop::ShowShop);
    // Only the panel is switched off. The holder with the Shop component stays active.
    panel->SetActive(false);
    ui.shopCanvas = panel;
}

// The flying dollar's template, at the place screen's dollar.
SceneObject* BuildDollar(Scene& scene) {
    // Reads the same placement as the dollar drawn on the finish screen, so the flying copies
    // start with its size and offset even if the layout changes.
    const Placement& at = Layout::PlaceScreen::kDollar;
    SceneObject* dollar = scene.CreateTemplate(at.name);
    InterfaceRect& rect = InterfaceRect::Of(*dollar);
    // The template comes from the scene and not from Widgets::Place, so the size and the offset
    // are copied over by hand.
    rect.SetSizeDelta(at.size);
    rect.SetAnchoredPosition(at.offset);
    Widgets::Picture(*dollar, UiPictures::Dollar());
    dollar->AddComponent<DollarAnimationController>();
    return dollar;
}

// What Return presses on each screen after the finish: the way on.
void MarkMainButtons(const ScreenNames& names) {
    // Find's result is used straight away, so all four buttons must exist by now. On the
    // level-complete screen the plain reward is marked, not the advert offer, so Return does not
    // start an advert.
    for (const Placement* button : {&Layout::PlaceScreen::kContinue, &Layout::LevelDone::kLessCoins,
                                    &Layout::LevelFailed::kRetry, &Layout::NewCar::kClaim})
        names.Find(*button)->AddComponent<UI::MainButton>();
}

}  // namespace

// Creates the UIManager template and fills it screen by screen. The order of the calls matters
// twice: a later child of the canvas lies over an earlier one, and several builders use what an
// earlier one stored.
UIManager& RaceScreenBuilder::BuildTemplate(Scene& scene) {
    SceneObject* root = scene.CreateTemplate("UIManager");
    auto* ui = root->AddComponent<UIManager>();
    auto* names = root->AddComponent<ScreenNames>();
    // Places run from 1 but the list from 0, so the trophy for place 3 is trophies[2]. This must
    // come before BuildPlaceScreen, which takes the first entry.
    for (int place = 1; place <= 5; ++place) ui->trophies.push_back(UiPictures::Trophy(place));
    ui->moneyImage = BuildDollar(scene);

    SceneObject* canvas = root->CreateChild("Canvas");
    InterfaceRect::Of(*canvas);
    canvas->AddComponent<Canvas>();
    BuildGameplayStuff(*canvas, *ui);
    // The wallet is a child of the canvas and not of GameplayStuff, so it can stay visible while
    // the HUD is hidden.
    ui->coinsAmount = CounterBox(*canvas, Layout::kCoinBox, Layout::kWalletCoin, "CoinsAmount",
                                 UiPictures::CoinStack());
    ui->controlCarButtons = Widgets::Filler(*canvas, "ControlCarButtons");
    BuildCountdown(*canvas);
    // Needs the cars button from BuildGameplayStuff, and must come before BuildShopButtons so that
    // the back and garage buttons end up over the shop.
    BuildShop(*canvas, *ui);
    BuildShopButtons(*canvas, *ui);
    BuildPlaceScreen(*canvas, *ui);
    BuildLevelDone(*canvas, *ui);
    BuildLevelFailed(*canvas, *ui);
    // Comes after BuildLevelFailed, because the flash has to lie over that screen.
    BuildHeartLossFlash(*root, *canvas, *ui);
    BuildNewCar(*canvas, *ui);
    BuildSkipMenu(*canvas, *ui);
    BuildSettings(*canvas, *ui);
    BuildUniqueCarPanel(*canvas, *ui);
    // Runs last, once the screens that hold the marked buttons have been built.
    MarkMainButtons(*names);
    return *ui;
}

// Adds the race screen to the scene. The interface itself stays a template that the installer
// refers to, while the installer, the event system and the money counter are ordinary scene
// objects. The installer is returned for the caller to go on wiring.
UIInstaller& RaceScreenBuilder::Build(Scene& scene) {
    UIManager& screen = BuildTemplate(scene);
    auto* installer = scene.CreateSceneObject("UIInstaller")->AddComponent<UIInstaller>();
    installer->_uiManager = &screen;
    scene.CreateSceneObject("EventSystem")->AddComponent<EventSystem>();
    scene.CreateSceneObject("GotMoneyCounter")->AddComponent<GotMoneyCounter>();
    return *installer;
}
