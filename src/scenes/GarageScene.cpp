/*
 * Puts the garage together in code: camera, light and floor, a turntable carrying the showroom
 * cars, and a canvas with its buttons, panels and dialogs. The GarageController on the turntable
 * is what the parts share: the builders store in its fields the labels, bars and panels it has to
 * change, and bind button clicks to its methods. Build therefore makes the turntable before the
 * screen. Within the canvas, parts built later lie in front, from the drag area at the back to the
 * settings. The paint screen and the dialogs are built hidden.
 */
#include "scenes/GarageScene.h"

#include "ads/GoogleInterstitialAd.h"
#include "ads/GoogleRewarded.h"
#include "ads/OnLevelLoadAd.h"
#include "analytics/AnalyticsReporter.h"
#include "economy/CarCatalog.h"
#include "economy/MoneyText.h"
#include "economy/SaveManager.h"
#include "garage/CarColorButton.h"
#include "garage/CarNameLabel.h"
#include "garage/ColorsContainer.h"
#include "garage/GarageController.h"
#include "garage/GarageDragArea.h"
#include "garage/GarageRotator.h"
#include "garage/PrivacyPolicyButton.h"
#include "garage/PromoButton.h"
#include "garage/RateUsButton.h"
#include "garage/RewardedMoneyGarage.h"
#include "garage/Settings.h"
#include "scenes/SettingsToggle.h"
#include "economy/PreferenceKeys.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/MainButton.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"
#include "scenes/GarageScreenLayout.h"
#include "scenes/ScreenNames.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/SoundSwitches.h"
#include "scenes/ShowroomCars.h"
#include "scenes/UiPictures.h"
#include "ui/UIManager.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

using W = ScreenWidgets;
using Icon = UiPictures::Icon;
namespace Layout = GarageScreenLayout;

constexpr Color kFloor{0.16f, 0.17f, 0.2f, 1.0f};
constexpr Color kPlatform{0.32f, 0.34f, 0.38f, 1.0f};
constexpr Color kBackdrop{0.1f, 0.12f, 0.17f, 1.0f};
constexpr Color kDialog{0.09f, 0.11f, 0.19f, 1.0f};
constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// The apps the settings panel promotes, by package identifier.
constexpr const char* kPromotedApps[] = {"com.racer.offroad", "com.racer.parking"};

std::shared_ptr<Material> Paint(Color c) {
    auto material = std::make_shared<Material>();
    material->color = {c.r, c.g, c.b, c.a};
    return material;
}

// RenderSettings is shared by the whole program, so it is reset first to drop what an earlier
// scene may have set; resetting after the assignments would lose them.
void BuildWorld(Scene& scene) {
    RenderSettings::Reset();
    RenderSettings::skyColor = kBackdrop;
    RenderSettings::ambientLight = {0.42f, 0.43f, 0.48f, 1.0f};

    namespace Room = Layout::Showroom;
    SceneObject* cameraObject = scene.CreateSceneObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(Room::kCamera);
    // LookAt turns the camera from where it stands, so the position has to be set first.
    cameraObject->transform().LookAt(Room::kCameraLooksAt);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackdrop;
    camera->fieldOfView = Room::kFieldOfView;

    SceneObject* sun = scene.CreateSceneObject("Sun");
    sun->transform().SetEulerAngles(Room::kSunAngles);
    sun->AddComponent<Light>()->intensity = Room::kSunIntensity;

    SceneObject* floor = scene.CreateSceneObject("Floor");
    floor->AddComponent<MeshRenderer>(MeshFactory::Plane(Room::kFloorSide, Room::kFloorSide), Paint(kFloor));
}

// The turntable: its platform and, under "Cars", every car model, all turning with it.
GarageController& BuildTurntable(Scene& scene) {
    namespace Room = Layout::Showroom;
    SceneObject* turntable = scene.CreateSceneObject("Turntable");
    turntable->transform().SetEulerAngles(Room::kTurntableAngles);
    turntable->AddComponent<GarageRotator>();
    SceneObject* platform = turntable->CreateChild("Platform");
    platform->transform().SetLocalPosition(Room::kPlatformCentre);
    platform->AddComponent<MeshRenderer>(
        MeshFactory::Cylinder(Room::kPlatformRadius, Room::kPlatformHeight, Room::kPlatformSides), Paint(kPlatform));
    auto* garage = turntable->AddComponent<GarageController>();
    garage->sensetivity = Room::kDragSensitivity;
    SceneObject* models = turntable->CreateChild("Cars");
    models->transform().SetLocalPosition(Room::kCarsStand);
    const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
    // Without a catalogue the controller is still returned, its car lists left as they were, so
    // the screen can be built and bound to it.
    if (!loaded.catalog) {
        Debug::LogError("garage: no cars to show: " + loaded.error);
        return *garage;
    }
    // Ordinary and unique cars arrive as two lists and stay apart in the controller. Both are
    // moved out, so built is spent afterwards.
    ShowroomCars::Models built = ShowroomCars::Build(*models, *loaded.catalog);
    garage->cars = std::move(built.cars);
    garage->uniqueCars = std::move(built.uniqueCars);
    return *garage;
}

// Adds a listener and hands the button back, so a call can go straight on to sceneObject().
// Calling it twice on one button gives that button two actions. T is deduced from both the target
// and the method, so the method must be declared in the target's own class, take no arguments and
// not be const; an inherited one does not compile.
template <class T>
UI::Button* Bind(UI::Button* button, T& target, void (T::*method)()) {
    button->onClick.AddListener(target, method);
    return button;
}

// A dollar note before an amount, inside `parent`.
UI::Text* Price(SceneObject& parent, const Placement& at) {
    // The note and the amount's box both scale with the row's height, so a taller placement
    // enlarges them together, while the text size is taken from the placement as it is. The label
    // is returned so that the caller can store it in the controller; it reads "0" until something
    // rewrites it.
    const float height = at.size.y;
    SceneObject* row = W::Part(parent, at);
    W::Picture(*W::Widget(*row, "Dollar", Anchor::kLeftMiddle, Vector2::zero, height * Layout::Price::kDollar),
               UiPictures::Dollar());
    return W::Label(*row, "Amount", "0", Anchor::kRightMiddle, Vector2::zero,
                    {height * Layout::Price::kAmountWidth, height}, at.textSize, TextAnchor::MiddleLeft);
}

void BuildTop(SceneObject& canvas, GarageController& garage) {
    SceneObject* box = W::PlaceBox(canvas, Layout::kMoneyBox);
    W::Picture(*W::Place(*box, Layout::MoneyBox::kDollar), UiPictures::Dollar());
    garage.moneyText = W::PlaceLabel(*box, Layout::MoneyBox::kMoney, "0", TextAnchor::MiddleLeft);

    UI::Button* more = W::PlaceButton(canvas, Layout::kGetMoneyButton, W::kOrange, "");
    W::Picture(*W::Place(more->sceneObject(), Layout::GetMoney::kAdvert), UiPictures::IconPicture(Icon::Advert));
    // The amount is read from the controller's constant, so this button and the advert dialog
    // promise the same sum.
    W::PlaceLabel(more->sceneObject(), Layout::GetMoney::kAmount, "+" + MoneyText(GarageController::kAdMoney));
    Bind(more, garage, &GarageController::ShowAdPlaceholder);

    Bind(W::PlaceButton(canvas, Layout::kSettingsButton, W::kGrey, "SETTINGS"), garage,
         &GarageController::ShowSettings);

    W::PlaceLabel(canvas, Layout::kCarName, "")->sceneObject().AddComponent<CarNameLabel>();
}

void BuildBrowsing(SceneObject& canvas, GarageController& garage) {
    // The leading & applies to the end of the chain: the button is placed and bound, and then the
    // address of its scene object is stored, so the controller holds the whole arrow and not just
    // its button component.
    garage.prevCarButton =
        &Bind(W::PlaceButton(canvas, Layout::kPrevCarButton, W::kBlue, "<"), garage, &GarageController::GetPrevCar)
             ->sceneObject();
    garage.nextCarButton =
        &Bind(W::PlaceButton(canvas, Layout::kNextCarButton, W::kBlue, ">"), garage, &GarageController::GetNextCar)
             ->sceneObject();
}

// One row of the upgrade panel: the stat's name, its bar and the button that raises it.
struct Upgrade {
    const Placement& row;
    const Placement& button;
    const char* caption;
    void (GarageController::*raise)();
    // Bound to the controller's own fields: assigning to bar or price in UpgradeRow stores
    // straight into, for instance, garage.enginePowerProgressBar.
    Ref<UI::Image>& bar;
    Ref<UI::Text>& price;
};

void UpgradeRow(SceneObject& panel, GarageController& garage, const Upgrade& upgrade) {
    namespace At = Layout::UpgradeRow;
    SceneObject* row = W::Place(panel, upgrade.row);
    W::PartLabel(*row, At::kName, upgrade.caption, TextAnchor::MiddleLeft);
    SceneObject* frame = W::Part(*row, At::kBar);
    // The picture is made for exactly this size, so it can fill the frame without keeping its
    // ratio. The fill below uses kBarInset twice, for the widget and for its picture; the two must
    // change together or the bar is stretched.
    W::Picture(*frame, UiPictures::ProgressBarFrame(At::kBar.size))->preserveAspect = false;
    UI::Image* fill = W::Picture(*W::Filler(*frame, "Fill", At::kBarInset),
                                 UiPictures::ProgressBarFill(W::Inset(At::kBar.size, At::kBarInset)));
    fill->preserveAspect = false;
    // Filled lets a single picture stand for a part-full bar, so its level can change without
    // resizing the widget.
    fill->type = UI::Image::Type::Filled;
    upgrade.bar = fill;
    UI::Button* button = W::PlaceButton(*row, upgrade.button, W::kGreen, "");
    W::PartLabel(button->sceneObject(), At::kPlus, "+");
    upgrade.price = Price(button->sceneObject(), At::kPrice);
    Bind(button, garage, upgrade.raise);
}

void BuildUpgrades(SceneObject& canvas, GarageController& garage) {
    SceneObject* panel = W::PlaceBox(canvas, Layout::kUpgrades);
    // The box itself takes presses. Otherwise one landing between the buttons would pass through
    // to the drag area behind the panel and turn the turntable.
    panel->GetComponent<UI::Image>()->raycastTarget = true;
    // Pairs each row with its own method, bar and price field. The three rows use the same types,
    // so a mix-up here still compiles and shows up as a button that raises one stat beside a bar
    // that reports another.
    const Upgrade rows[] = {
        {Layout::kTorqueRow, Layout::kTorqueButton, "ENGINE", &GarageController::IncreaseTorque,
         garage.enginePowerProgressBar, garage.enginePowerPriceText},
        {Layout::kTopSpeedRow, Layout::kTopSpeedButton, "SPEED", &GarageController::IncreaseTopSpeed,
         garage.topSpeedProgressBar, garage.topSpeedPriceText},
        {Layout::kHandlingRow, Layout::kHandlingButton, "HANDLING", &GarageController::IncreaseHandling,
         garage.handlingProgressBar, garage.handlingPriceText},
    };
    for (const Upgrade& row : rows) UpgradeRow(*panel, garage, row);
    garage.upgradesPlaceholder = panel;
}

void BuildBottomRow(SceneObject& canvas, GarageController& garage) {
    garage.colorsPlaceholderButton =
        &Bind(W::PlaceButton(canvas, Layout::kPaintButton, W::kBlue, "PAINT"), garage,
              &GarageController::ShowColorsPicker)
             ->sceneObject();
    // Racing leaves through the interstitial advert; only an owned car can be raced.
    UI::Button* race = W::PlaceButton(canvas, Layout::kSelectButton, W::kGreen, "RACE");
    // The advert component is added to the button's own object and receives the click, so a press
    // on RACE goes to it and not to the controller.
    race->onClick.AddListener(*race->sceneObject().AddComponent<OnLevelLoadAd>(), &OnLevelLoadAd::ShowInterstitial);
    garage.selectButton = &race->sceneObject();
    race->sceneObject().AddComponent<UI::MainButton>();

    UI::Button* buy = W::PlaceButton(canvas, Layout::kBuyButton, W::kGreen, "");
    W::PartLabel(buy->sceneObject(), Layout::Buy::kCaption, "BUY", TextAnchor::MiddleLeft);
    garage.carPriceText = Price(buy->sceneObject(), Layout::Buy::kPrice);
    Bind(buy, garage, &GarageController::BuyCar);
    // Beneath it, the car for watching an advert instead.
    UI::Button* unlock = W::PlaceButton(buy->sceneObject(), Layout::kUnlockForAdButton, W::kOrange, "");
    W::Picture(*W::Part(unlock->sceneObject(), Layout::UnlockForAd::kAdvert), UiPictures::IconPicture(Icon::Advert));
    W::PartLabel(unlock->sceneObject(), Layout::UnlockForAd::kCaption, "GET IT FREE");
    unlock->onClick.AddListener(*unlock->sceneObject().AddComponent<GoogleRewarded>(), &GoogleRewarded::ShowCarAd);
    // The unlock button is a child of this object, so hiding the buy button takes the free offer
    // away with it.
    garage.buyButton = &buy->sceneObject();
}

// A modal panel, hidden, with a box holding `message` at its top; returns the box, whose parent
// is the panel.
SceneObject* Dialog(SceneObject& canvas, const std::string& name, const std::string& message,
                    float height = Layout::Dialog::kHeight) {
    SceneObject* panel = W::Modal(canvas, name);
    const Vector2 size{Layout::Dialog::kWidth, height};
    // Opaque: the garage's buttons under a dialog would otherwise read as part of it.
    SceneObject* box = W::Widget(*panel, "Box", Anchor::kCentre, Vector2::zero, size);
    W::Picture(*box, UiPictures::ButtonBackground(kDialog, size))->preserveAspect = false;
    W::PartLabel(*box, Layout::Dialog::kMessage, message);
    // Hidden straight away, while callers go on adding buttons to the returned box. To show or
    // hide the dialog they must hold the box's parent: switching the box alone would leave the
    // modal panel in its old state.
    panel->SetActive(false);
    return box;
}

void BuildPaint(SceneObject& canvas, GarageController& garage) {
    // Opaque and square-cornered across the screen, so nothing under it shows through.
    namespace At = Layout::Paint;
    SceneObject* panel = W::Place(canvas, Layout::kPaint);
    W::Picture(*panel, Sprite(), kDialog, true);
    garage.colorPicker = W::Place(*panel, At::kColorPicker)->AddComponent<UI::ColorPicker>();

    SceneObject* row = W::Place(*panel, At::kSwatches);
    auto* layout = row->AddComponent<UI::HorizontalLayoutGroup>();
    layout->spacing = At::kSwatchSpacing;
    layout->childAlignment = TextAnchor::MiddleCenter;
    auto* swatches = row->AddComponent<ColorsContainer>();
    // The swatch is a template and not a child of the row: the container keeps it as the pattern
    // for its paint choices. Its disc is white under a white tint, so a colour set on it later
    // shows unaltered.
    SceneObject* swatch = panel->scene().CreateTemplate("Swatch");
    InterfaceRect::Of(*swatch).SetSizeDelta({At::kSwatchSide, At::kSwatchSide});
    W::Picture(*swatch, UiPictures::Disc(W::kWhite, At::kSwatchSide), W::kWhite, true);
    swatch->AddComponent<CarColorButton>();
    swatches->colorImage = swatch;
    garage.colorsContainer = swatches;

    UI::Button* paint = W::PlaceButton(*panel, At::kPaintButton, W::kGreen, "");
    W::PartLabel(paint->sceneObject(), At::kCaption, "PAINT", TextAnchor::MiddleLeft);
    garage.colorPriceText = Price(paint->sceneObject(), At::kPrice);
    Bind(paint, garage, &GarageController::SetCurrentCarColor);
    Bind(W::PlaceButton(*panel, At::kClose, W::kGrey, "DONE"), garage, &GarageController::HideColorsPicker);
    panel->SetActive(false);
    garage.colorsPlaceholder = panel;
}

void BuildDialogs(SceneObject& canvas, GarageController& garage) {
    SceneObject* ad = Dialog(canvas, "AdPanel", "WATCH AN ADVERT\nFOR " + MoneyText(GarageController::kAdMoney) + " MONEY");
    UI::Button* watch = W::PlaceButton(*ad, Layout::AdPanel::kWatch, W::kOrange, "WATCH");
    // Two listeners on one button: one asks for the reward, the other closes the dialog, so the
    // offer is gone once it has been taken up.
    Bind(watch, garage, &GarageController::GetMoneyForAd);
    Bind(watch, garage, &GarageController::HideAdPlaceHolder);
    Bind(W::PlaceButton(*ad, Layout::AdPanel::kClose, W::kGrey, "NO, THANKS"), garage,
         &GarageController::HideAdPlaceHolder);
    garage.adPlaceholder = &ad->transform().parent()->sceneObject();

    SceneObject* noMoney = Dialog(canvas, "NoMoneyPanel", "Not enought money");
    UI::Button* earn = W::PlaceButton(*noMoney, Layout::NoMoneyPanel::kGetMoney, W::kOrange, "GET MONEY");
    // Closes this dialog as well as opening the advert offer, so the two modal panels do not lie
    // on top of each other.
    Bind(earn, garage, &GarageController::CloseNoMoneyPlaceholder);
    Bind(earn, garage, &GarageController::ShowAdPlaceholder);
    Bind(W::PlaceButton(*noMoney, Layout::NoMoneyPanel::kOk, W::kGrey, "OK"), garage,
         &GarageController::CloseNoMoneyPlaceholder);
    garage.noMoneyPlaceholder = &noMoney->transform().parent()->sceneObject();

    SceneObject* noMoneyCar = Dialog(canvas, "NoMoneyCarPanel", "Not enought money\nfor this car");
    SceneObject* noMoneyCarPanel = &noMoneyCar->transform().parent()->sceneObject();
    // The lambdas below copy this handle, because the local goes away when BuildDialogs returns,
    // and they test it before use in case the panel is gone by the time of the click.
    Ref<SceneObject> closeCar = noMoneyCarPanel;
    UI::Button* earnCar = W::PlaceButton(*noMoneyCar, Layout::NoMoneyCarPanel::kGetMoney, W::kOrange, "GET MONEY");
    earnCar->onClick.AddListener([closeCar] {
        if (closeCar) closeCar->SetActive(false);
    });
    Bind(earnCar, garage, &GarageController::ShowAdPlaceholder);
    W::PlaceButton(*noMoneyCar, Layout::NoMoneyCarPanel::kOk, W::kGrey, "OK")->onClick.AddListener([closeCar] {
            if (closeCar) closeCar->SetActive(false);
        });
    garage.noMoneyCarPlaceholder = noMoneyCarPanel;

    SceneObject* rate = Dialog(canvas, "RatePanel", "ENJOYING THE RACE?\nRATE US IN THE STORE");
    UI::Button* rateButton = W::PlaceButton(*rate, Layout::RatePanel::kRate, W::kGreen, "RATE");
    Bind(rateButton, garage, &GarageController::RateUs);
    Bind(rateButton, garage, &GarageController::HideRatePlaceholder);
    Bind(W::PlaceButton(*rate, Layout::RatePanel::kLater, W::kGrey, "LATER"), garage,
         &GarageController::HideRatePlaceholder);
    garage.ratePlaceholder = &rate->transform().parent()->sceneObject();
}

// A small picture for a promoted app, named after its package identifier.
Sprite PromoPicture(const std::string& app, Color color) {
    ::Image pixels(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Rows darken as y grows: y = 0 gives 1.0 and y = 63 gives about 0.754, so a red of
            // 0.85 goes from 216 down to 163. Colour channels must stay within 0 to 1, or the
            // product leaves the range of a byte and the cast is undefined.
            const float shade = 0.75f + 0.25f * static_cast<float>(64 - y) / 64.0f;
            pixels.Set(x, y, {static_cast<std::uint8_t>(color.r * shade * 255.0f),
                              static_cast<std::uint8_t>(color.g * shade * 255.0f),
                              static_cast<std::uint8_t>(color.b * shade * 255.0f), 255});
        }
    // The package identifier travels as the sprite's name. PromoButton is added without arguments,
    // so a friendlier name here would leave the promo object without its identifier.
    return Sprite::Create(std::move(pixels), app);
}

void BuildSettings(SceneObject& canvas, GarageController& garage) {
    namespace At = Layout::SettingsPanel;
    SceneObject* box = Dialog(canvas, "SettingsPanel", "SETTINGS", At::kHeight);
    SceneObject* panel = &box->transform().parent()->sceneObject();
    auto* links = panel->AddComponent<Settings>();
    Bind(W::PlaceButton(*box, At::kRateUs, W::kGreen, "RATE US"), *links, &Settings::RateUs);
    Bind(W::PlaceButton(*box, At::kPrivacy, W::kBlue, "PRIVACY POLICY"), *links, &Settings::Privacy);
    W::PlaceButton(*box, At::kPrivacyPage, W::kBlue, "OUR PRIVACY PAGE")
        ->sceneObject()
        .AddComponent<PrivacyPolicyButton>();
    W::PlaceLabel(*box, At::kMoreGames, "MORE GAMES");
    // These three arrays and kPromotedApps run side by side, and the loop's bound of 2 is written
    // out. A further app needs an entry in each of the four and a higher bound.
    const Color promoColors[] = {{0.85f, 0.35f, 0.15f, 1.0f}, {0.2f, 0.6f, 0.55f, 1.0f}};
    const char* promoNames[] = {"OFFROAD", "PARKING"};
    const Placement* promoPlaces[] = {&At::kPromo0, &At::kPromo1};
    for (int i = 0; i < 2; ++i) {
        SceneObject* promo = W::Place(*box, *promoPlaces[i]);
        W::Picture(*promo, PromoPicture(kPromotedApps[i], promoColors[i]), W::kWhite, true)->preserveAspect = false;
        promo->AddComponent<UI::Button>();
        promo->AddComponent<PromoButton>();
        W::Style(*W::Filler(*promo, "Caption", At::kPromoTextInset), promoNames[i], At::kPromoTextSize);
    }
    SoundSwitches::Place(*box, At::kSound, At::kMusic, At::kVibration);
    SettingsToggle::Place(*box, At::kGhost, "GHOST", PreferenceKeys::kGhost);
    Bind(W::PlaceButton(*box, At::kClose, W::kGrey, "CLOSE"), garage, &GarageController::HideSettings);
    garage.settingsPlaceholder = panel;
}

void BuildScreen(Scene& scene, GarageController& garage) {
    SceneObject* canvas = scene.CreateSceneObject("Canvas");
    InterfaceRect::Of(*canvas);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<ScreenNames>();
    // Behind everything else: the open floor, where a drag turns the turntable.
    SceneObject* dragArea = W::Filler(*canvas, "DragArea");
    // A fully transparent colour: the area paints nothing and is there to catch drags. As the
    // first child of the canvas it gets the presses that the buttons and boxes in front of it do
    // not take.
    W::Picture(*dragArea, Sprite(), kClear, true);
    dragArea->AddComponent<GarageDragArea>()->garage = &garage;

    BuildTop(*canvas, garage);
    BuildBrowsing(*canvas, garage);
    BuildUpgrades(*canvas, garage);
    BuildBottomRow(*canvas, garage);
    // Comes after the browsing, upgrade and bottom-row controls, so that it covers them, and
    // before the dialogs, so that a no-money dialog can appear over the paint screen.
    BuildPaint(*canvas, garage);
    BuildDialogs(*canvas, garage);
    BuildSettings(*canvas, garage);
    scene.CreateSceneObject("EventSystem")->AddComponent<EventSystem>();
}

}  // namespace

void GarageScene::Build(Scene& scene) {
    // The garage has no race screen: its advert components go without one.
    scene.container().BindNone<UIManager>();
    scene.CreateSceneObject("SaveManager")->AddComponent<SaveManger::SaveManager>();
    scene.CreateSceneObject("AnalyticsReporter")->AddComponent<AnalyticsReporter>();
    scene.CreateSceneObject("RewardedMoneyGarage")->AddComponent<RewardedMoneyGarage>();
    // On an object of its own: it moves to the objects kept across scene changes.
    scene.CreateSceneObject("InterstitialAd")->AddComponent<GoogleInterstitialAd>();
    BuildWorld(scene);
    // The controller belongs to the turntable object in the scene, so the reference stays good
    // after BuildTurntable returns, and the buttons can go on calling it once Build is done.
    GarageController& garage = BuildTurntable(scene);
    BuildScreen(scene, garage);
}
