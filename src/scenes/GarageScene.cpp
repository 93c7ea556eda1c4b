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
#include "scenes/ScreenWidgets.h"
#include "scenes/ShowroomCars.h"
#include "scenes/UiPictures.h"
#include "ui/UIManager.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

using W = ScreenWidgets;
using Icon = UiPictures::Icon;

constexpr Color kFloor{0.16f, 0.17f, 0.2f, 1.0f};
constexpr Color kPlatform{0.32f, 0.34f, 0.38f, 1.0f};
constexpr Color kBackdrop{0.1f, 0.12f, 0.17f, 1.0f};
constexpr Color kDialog{0.09f, 0.11f, 0.19f, 1.0f};

// The apps the settings panel promotes, by package identifier.
constexpr const char* kPromotedApps[] = {"com.racer.offroad", "com.racer.parking"};

std::shared_ptr<Material> Paint(Color c) {
    auto material = std::make_shared<Material>();
    material->color = {c.r, c.g, c.b, c.a};
    return material;
}

void BuildWorld(Scene& scene) {
    RenderSettings::Reset();
    RenderSettings::skyColor = kBackdrop;
    RenderSettings::ambientLight = {0.42f, 0.43f, 0.48f, 1.0f};

    SceneObject* cameraObject = scene.CreateSceneObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 4.6f, -13.5f});
    cameraObject->transform().LookAt(Vector3(0.0f, -0.4f, 0.0f));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackdrop;
    camera->fieldOfView = 50.0f;

    SceneObject* sun = scene.CreateSceneObject("Sun");
    sun->transform().SetEulerAngles({55.0f, -35.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 1.1f;

    SceneObject* floor = scene.CreateSceneObject("Floor");
    floor->AddComponent<MeshRenderer>(MeshFactory::Plane(60.0f, 60.0f), Paint(kFloor));
}

// The turntable: its platform and, under "Cars", every car model, all turning with it.
GarageController& BuildTurntable(Scene& scene) {
    SceneObject* turntable = scene.CreateSceneObject("Turntable");
    // Three-quarters front on to the camera to begin with.
    turntable->transform().SetEulerAngles({0.0f, 215.0f, 0.0f});
    turntable->AddComponent<GarageRotator>();
    SceneObject* platform = turntable->CreateChild("Platform");
    platform->transform().SetLocalPosition({0.0f, 0.04f, 0.0f});
    platform->AddComponent<MeshRenderer>(MeshFactory::Cylinder(3.1f, 0.08f, 48), Paint(kPlatform));
    auto* garage = turntable->AddComponent<GarageController>();
    garage->sensetivity = 15.0f;
    SceneObject* models = turntable->CreateChild("Cars");
    models->transform().SetLocalPosition({0.0f, 0.08f, 0.0f});
    const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
    if (!loaded.catalog) {
        Debug::LogError("garage: no cars to show: " + loaded.error);
        return *garage;
    }
    ShowroomCars::Models built = ShowroomCars::Build(*models, *loaded.catalog);
    garage->cars = std::move(built.cars);
    garage->uniqueCars = std::move(built.uniqueCars);
    return *garage;
}

template <class T>
UI::Button* Bind(UI::Button* button, T& target, void (T::*method)()) {
    button->onClick.AddListener(target, method);
    return button;
}

// A dollar note before an amount, inside `parent`.
UI::Text* Price(SceneObject& parent, Vector2 anchor, Vector2 offset, float height, int largest) {
    SceneObject* row = W::Widget(parent, "Price", anchor, offset, {height * 3.4f, height});
    W::Picture(*W::Widget(*row, "Dollar", {0.0f, 0.5f}, Vector2::zero, {height * 1.1f, height * 0.7f}),
               UiPictures::Dollar());
    return W::Label(*row, "Amount", "0", {1.0f, 0.5f}, Vector2::zero, {height * 2.2f, height}, largest,
                    TextAnchor::MiddleLeft);
}

void BuildTop(SceneObject& canvas, GarageController& garage) {
    SceneObject* box = W::Box(canvas, "MoneyBox", {0.0f, 1.0f}, {40.0f, -40.0f}, {400.0f, 130.0f});
    W::Picture(*W::Widget(*box, "Dollar", {0.0f, 0.5f}, {24.0f, 0.0f}, {120.0f, 74.0f}), UiPictures::Dollar());
    garage.moneyText = W::Label(*box, "MoneyText", "0", {1.0f, 0.5f}, {-24.0f, 0.0f}, {220.0f, 100.0f}, 80,
                                TextAnchor::MiddleLeft);

    UI::Button* more = W::MakeButton(canvas, "GetMoneyButton", {0.0f, 1.0f}, {40.0f, -190.0f}, {400.0f, 110.0f},
                                     W::kOrange, "");
    W::Picture(*W::Widget(more->sceneObject(), "Advert", {0.0f, 0.5f}, {24.0f, 0.0f}, {72.0f, 72.0f}),
               UiPictures::IconPicture(Icon::Advert));
    W::Label(more->sceneObject(), "Amount", "+" + MoneyText(GarageController::kAdMoney), {1.0f, 0.5f},
             {-24.0f, 0.0f}, {260.0f, 80.0f}, 64);
    Bind(more, garage, &GarageController::ShowAdPlaceholder);

    Bind(W::MakeButton(canvas, "SettingsButton", {1.0f, 1.0f}, {-40.0f, -40.0f}, {300.0f, 130.0f}, W::kGrey,
                       "SETTINGS"),
         garage, &GarageController::ShowSettings);

    W::Label(canvas, "CarName", "", {0.5f, 1.0f}, {0.0f, -330.0f}, {900.0f, 110.0f}, 84)
        ->sceneObject()
        .AddComponent<CarNameLabel>();
}

void BuildBrowsing(SceneObject& canvas, GarageController& garage) {
    garage.prevCarButton = &Bind(W::MakeButton(canvas, "PrevCarButton", {0.0f, 0.55f}, {30.0f, 0.0f},
                                               {150.0f, 220.0f}, W::kBlue, "<"),
                                 garage, &GarageController::GetPrevCar)
                                ->sceneObject();
    garage.nextCarButton = &Bind(W::MakeButton(canvas, "NextCarButton", {1.0f, 0.55f}, {-30.0f, 0.0f},
                                               {150.0f, 220.0f}, W::kBlue, ">"),
                                 garage, &GarageController::GetNextCar)
                                ->sceneObject();
}

// One row of the upgrade panel: the stat's name, its bar and the button that raises it.
void UpgradeRow(SceneObject& panel, const std::string& name, const std::string& caption, float y,
                GarageController& garage, void (GarageController::*raise)(), Ref<UI::Image>& bar,
                Ref<UI::Text>& price) {
    SceneObject* row = W::Widget(panel, name, {0.5f, 1.0f}, {0.0f, y}, {960.0f, 120.0f});
    W::Label(*row, "Name", caption, {0.0f, 0.5f}, {20.0f, 0.0f}, {270.0f, 70.0f}, 50, TextAnchor::MiddleLeft);
    SceneObject* frame = W::Widget(*row, "Bar", {0.0f, 0.5f}, {310.0f, 0.0f}, {340.0f, 56.0f});
    W::Picture(*frame, UiPictures::ProgressBarFrame({340.0f, 56.0f}))->preserveAspect = false;
    UI::Image* fill = W::Picture(*W::Filler(*frame, "Fill", 8.0f), UiPictures::ProgressBarFill({324.0f, 40.0f}));
    fill->preserveAspect = false;
    fill->type = UI::Image::Type::Filled;
    bar = fill;
    UI::Button* button =
        W::MakeButton(*row, "Button", {1.0f, 0.5f}, {-20.0f, 0.0f}, {280.0f, 104.0f}, W::kGreen, "");
    W::Label(button->sceneObject(), "Plus", "+", {0.0f, 0.5f}, {16.0f, 0.0f}, {50.0f, 80.0f}, 64);
    price = Price(button->sceneObject(), {1.0f, 0.5f}, {-16.0f, 0.0f}, 62.0f, 52);
    Bind(button, garage, raise);
}

void BuildUpgrades(SceneObject& canvas, GarageController& garage) {
    SceneObject* panel = W::Box(canvas, "Upgrades", {0.5f, 0.0f}, {0.0f, W::kAboveBanner + 170.0f}, {1000.0f, 420.0f});
    panel->GetComponent<UI::Image>()->raycastTarget = true;
    UpgradeRow(*panel, "Torque", "ENGINE", -15.0f, garage, &GarageController::IncreaseTorque,
               garage.enginePowerProgressBar, garage.enginePowerPriceText);
    UpgradeRow(*panel, "TopSpeed", "SPEED", -150.0f, garage, &GarageController::IncreaseTopSpeed,
               garage.topSpeedProgressBar, garage.topSpeedPriceText);
    UpgradeRow(*panel, "Handling", "HANDLING", -285.0f, garage, &GarageController::IncreaseHandling,
               garage.handlingProgressBar, garage.handlingPriceText);
    garage.upgradesPlaceholder = panel;
}

void BuildBottomRow(SceneObject& canvas, GarageController& garage) {
    garage.colorsPlaceholderButton = &Bind(W::MakeButton(canvas, "PaintButton", {0.0f, 0.0f}, {40.0f, W::kAboveBanner},
                                                         {360.0f, 140.0f}, W::kBlue, "PAINT"),
                                           garage, &GarageController::ShowColorsPicker)
                                          ->sceneObject();
    // Racing leaves through the interstitial advert; only an owned car can be raced.
    UI::Button* race =
        W::MakeButton(canvas, "SelectButton", {1.0f, 0.0f}, {-40.0f, W::kAboveBanner}, {520.0f, 140.0f}, W::kGreen,
                      "RACE");
    race->onClick.AddListener(*race->sceneObject().AddComponent<OnLevelLoadAd>(), &OnLevelLoadAd::ShowInterstitial);
    garage.selectButton = &race->sceneObject();
    race->sceneObject().AddComponent<UI::MainButton>();

    UI::Button* buy =
        W::MakeButton(canvas, "BuyButton", {0.5f, 0.0f}, {0.0f, W::kAboveBanner + 270.0f}, {620.0f, 170.0f}, W::kGreen, "");
    W::Label(buy->sceneObject(), "Caption", "BUY", {0.0f, 0.5f}, {40.0f, 0.0f}, {200.0f, 100.0f}, 80,
             TextAnchor::MiddleLeft);
    garage.carPriceText = Price(buy->sceneObject(), {1.0f, 0.5f}, {-30.0f, 0.0f}, 100.0f, 80);
    Bind(buy, garage, &GarageController::BuyCar);
    // Beneath it, the car for watching an advert instead.
    UI::Button* unlock = W::MakeButton(buy->sceneObject(), "UnlockForAdButton", {0.5f, 0.0f}, {0.0f, -200.0f},
                                       {620.0f, 130.0f}, W::kOrange, "");
    W::Picture(*W::Widget(unlock->sceneObject(), "Advert", {0.0f, 0.5f}, {30.0f, 0.0f}, {86.0f, 86.0f}),
               UiPictures::IconPicture(Icon::Advert));
    W::Label(unlock->sceneObject(), "Caption", "GET IT FREE", {1.0f, 0.5f}, {-30.0f, 0.0f}, {450.0f, 90.0f}, 64);
    unlock->onClick.AddListener(*unlock->sceneObject().AddComponent<GoogleRewarded>(), &GoogleRewarded::ShowCarAd);
    garage.buyButton = &buy->sceneObject();
}

// A modal panel, hidden, with a box holding `message` at its top; returns the box, whose parent
// is the panel.
SceneObject* Dialog(SceneObject& canvas, const std::string& name, const std::string& message, float height) {
    SceneObject* panel = W::Modal(canvas, name);
    const Vector2 size{900.0f, height};
    // Opaque: the garage's buttons under a dialog would otherwise read as part of it.
    SceneObject* box = W::Widget(*panel, "Box", {0.5f, 0.5f}, Vector2::zero, size);
    W::Picture(*box, UiPictures::ButtonBackground(kDialog, size))->preserveAspect = false;
    W::Label(*box, "Message", message, {0.5f, 1.0f}, {0.0f, -40.0f}, {820.0f, 280.0f}, 76);
    panel->SetActive(false);
    return box;
}

void BuildPaint(SceneObject& canvas, GarageController& garage) {
    // Opaque and square-cornered across the screen, so nothing under it shows through.
    SceneObject* panel = W::Widget(canvas, "Paint", {0.5f, 0.0f}, {0.0f, W::kAboveBanner - 40.0f}, {1080.0f, 800.0f});
    W::Picture(*panel, Sprite(), kDialog, true);
    SceneObject* picker = W::Widget(*panel, "ColorPicker", {0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 400.0f});
    garage.colorPicker = picker->AddComponent<UI::ColorPicker>();

    SceneObject* row = W::Widget(*panel, "Swatches", {0.5f, 1.0f}, {0.0f, -470.0f}, {900.0f, 110.0f});
    auto* layout = row->AddComponent<UI::HorizontalLayoutGroup>();
    layout->spacing = 24.0f;
    layout->childAlignment = TextAnchor::MiddleCenter;
    auto* swatches = row->AddComponent<ColorsContainer>();
    SceneObject* swatch = panel->scene().CreateTemplate("Swatch");
    InterfaceRect::Of(*swatch).SetSizeDelta({110.0f, 110.0f});
    W::Picture(*swatch, UiPictures::Disc(W::kWhite, 110.0f), W::kWhite, true);
    swatch->AddComponent<CarColorButton>();
    swatches->colorImage = swatch;
    garage.colorsContainer = swatches;

    UI::Button* paint =
        W::MakeButton(*panel, "PaintButton", {0.0f, 0.0f}, {40.0f, 40.0f}, {520.0f, 140.0f}, W::kGreen, "");
    W::Label(paint->sceneObject(), "Caption", "PAINT", {0.0f, 0.5f}, {30.0f, 0.0f}, {220.0f, 90.0f}, 64,
             TextAnchor::MiddleLeft);
    garage.colorPriceText = Price(paint->sceneObject(), {1.0f, 0.5f}, {-24.0f, 0.0f}, 80.0f, 64);
    Bind(paint, garage, &GarageController::SetCurrentCarColor);
    Bind(W::MakeButton(*panel, "CloseButton", {1.0f, 0.0f}, {-40.0f, 40.0f}, {360.0f, 140.0f}, W::kGrey, "DONE"),
         garage, &GarageController::HideColorsPicker);
    panel->SetActive(false);
    garage.colorsPlaceholder = panel;
}

void BuildDialogs(SceneObject& canvas, GarageController& garage) {
    SceneObject* ad = Dialog(canvas, "AdPanel", "WATCH AN ADVERT\nFOR " + MoneyText(GarageController::kAdMoney) + " MONEY", 700.0f);
    UI::Button* watch = W::MakeButton(*ad, "WatchButton", {0.5f, 0.0f}, {0.0f, 210.0f}, {600.0f, 150.0f}, W::kOrange,
                                      "WATCH");
    Bind(watch, garage, &GarageController::GetMoneyForAd);
    Bind(watch, garage, &GarageController::HideAdPlaceHolder);
    Bind(W::MakeButton(*ad, "CloseButton", {0.5f, 0.0f}, {0.0f, 40.0f}, {600.0f, 140.0f}, W::kGrey, "NO, THANKS"),
         garage, &GarageController::HideAdPlaceHolder);
    garage.adPlaceholder = &ad->transform().parent()->sceneObject();

    SceneObject* noMoney = Dialog(canvas, "NoMoneyPanel", "Not enought money", 700.0f);
    UI::Button* earn = W::MakeButton(*noMoney, "GetMoneyButton", {0.5f, 0.0f}, {0.0f, 210.0f}, {600.0f, 150.0f},
                                     W::kOrange, "GET MONEY");
    Bind(earn, garage, &GarageController::CloseNoMoneyPlaceholder);
    Bind(earn, garage, &GarageController::ShowAdPlaceholder);
    Bind(W::MakeButton(*noMoney, "OkButton", {0.5f, 0.0f}, {0.0f, 40.0f}, {600.0f, 140.0f}, W::kGrey, "OK"), garage,
         &GarageController::CloseNoMoneyPlaceholder);
    garage.noMoneyPlaceholder = &noMoney->transform().parent()->sceneObject();

    SceneObject* noMoneyCar = Dialog(canvas, "NoMoneyCarPanel", "Not enought money\nfor this car", 700.0f);
    SceneObject* noMoneyCarPanel = &noMoneyCar->transform().parent()->sceneObject();
    Ref<SceneObject> closeCar = noMoneyCarPanel;
    UI::Button* earnCar = W::MakeButton(*noMoneyCar, "GetMoneyButton", {0.5f, 0.0f}, {0.0f, 210.0f},
                                        {600.0f, 150.0f}, W::kOrange, "GET MONEY");
    earnCar->onClick.AddListener([closeCar] {
        if (closeCar) closeCar->SetActive(false);
    });
    Bind(earnCar, garage, &GarageController::ShowAdPlaceholder);
    W::MakeButton(*noMoneyCar, "OkButton", {0.5f, 0.0f}, {0.0f, 40.0f}, {600.0f, 140.0f}, W::kGrey, "OK")
        ->onClick.AddListener([closeCar] {
            if (closeCar) closeCar->SetActive(false);
        });
    garage.noMoneyCarPlaceholder = noMoneyCarPanel;

    SceneObject* rate = Dialog(canvas, "RatePanel", "ENJOYING THE RACE?\nRATE US IN THE STORE", 700.0f);
    UI::Button* rateButton =
        W::MakeButton(*rate, "RateButton", {0.5f, 0.0f}, {0.0f, 210.0f}, {600.0f, 150.0f}, W::kGreen, "RATE");
    Bind(rateButton, garage, &GarageController::RateUs);
    Bind(rateButton, garage, &GarageController::HideRatePlaceholder);
    Bind(W::MakeButton(*rate, "LaterButton", {0.5f, 0.0f}, {0.0f, 40.0f}, {600.0f, 140.0f}, W::kGrey, "LATER"),
         garage, &GarageController::HideRatePlaceholder);
    garage.ratePlaceholder = &rate->transform().parent()->sceneObject();
}

// A small picture for a promoted app, named after its package identifier.
Sprite PromoPicture(const std::string& app, Color color) {
    ::Image pixels(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float shade = 0.75f + 0.25f * static_cast<float>(64 - y) / 64.0f;
            pixels.Set(x, y, {static_cast<std::uint8_t>(color.r * shade * 255.0f),
                              static_cast<std::uint8_t>(color.g * shade * 255.0f),
                              static_cast<std::uint8_t>(color.b * shade * 255.0f), 255});
        }
    return Sprite::Create(std::move(pixels), app);
}

void BuildSettings(SceneObject& canvas, GarageController& garage) {
    SceneObject* box = Dialog(canvas, "SettingsPanel", "SETTINGS", 1300.0f);
    SceneObject* panel = &box->transform().parent()->sceneObject();
    auto* links = panel->AddComponent<Settings>();
    Bind(W::MakeButton(*box, "RateUsButton", {0.5f, 1.0f}, {0.0f, -250.0f}, {700.0f, 140.0f}, W::kGreen, "RATE US"),
         *links, &Settings::RateUs);
    Bind(W::MakeButton(*box, "PrivacyButton", {0.5f, 1.0f}, {0.0f, -410.0f}, {700.0f, 140.0f}, W::kBlue,
                       "PRIVACY POLICY"),
         *links, &Settings::Privacy);
    W::MakeButton(*box, "PrivacyPageButton", {0.5f, 1.0f}, {0.0f, -570.0f}, {700.0f, 140.0f}, W::kBlue,
                  "OUR PRIVACY PAGE")
        ->sceneObject()
        .AddComponent<PrivacyPolicyButton>();
    W::Label(*box, "MoreGames", "MORE GAMES", {0.5f, 1.0f}, {0.0f, -740.0f}, {700.0f, 80.0f}, 56);
    const Color promoColors[] = {{0.85f, 0.35f, 0.15f, 1.0f}, {0.2f, 0.6f, 0.55f, 1.0f}};
    const char* promoNames[] = {"OFFROAD", "PARKING"};
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -180.0f : 180.0f;
        SceneObject* promo = W::Widget(*box, "PromoButton" + std::to_string(i), {0.5f, 1.0f}, {x, -830.0f},
                                       {320.0f, 160.0f});
        W::Picture(*promo, PromoPicture(kPromotedApps[i], promoColors[i]), W::kWhite, true)->preserveAspect = false;
        promo->AddComponent<UI::Button>();
        promo->AddComponent<PromoButton>();
        W::Style(*W::Filler(*promo, "Caption", 24.0f), promoNames[i], 56);
    }
    Bind(W::MakeButton(*box, "CloseButton", {0.5f, 0.0f}, {0.0f, 40.0f}, {700.0f, 140.0f}, W::kGrey, "CLOSE"),
         garage, &GarageController::HideSettings);
    garage.settingsPlaceholder = panel;
}

void BuildScreen(Scene& scene, GarageController& garage) {
    SceneObject* canvas = scene.CreateSceneObject("Canvas");
    InterfaceRect::Of(*canvas);
    canvas->AddComponent<Canvas>();
    // Behind everything else: the open floor, where a drag turns the turntable.
    SceneObject* dragArea = W::Filler(*canvas, "DragArea");
    W::Picture(*dragArea, Sprite(), {0.0f, 0.0f, 0.0f, 0.0f}, true);
    dragArea->AddComponent<GarageDragArea>()->garage = &garage;

    BuildTop(*canvas, garage);
    BuildBrowsing(*canvas, garage);
    BuildUpgrades(*canvas, garage);
    BuildBottomRow(*canvas, garage);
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
    GarageController& garage = BuildTurntable(scene);
    BuildScreen(scene, garage);
}
