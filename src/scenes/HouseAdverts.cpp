#include "scenes/HouseAdverts.h"

#include "economy/CarCatalog.h"
#include "economy/MoneyText.h"
#include "economy/SaveFile.h"
#include "garage/CarOwnership.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "race/GameConstants.h"
#include "scenes/UiPictures.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

enum class Subject { Car, Levels, Garage };

struct Offer {
    HouseAdvert advert;
    Subject subject;
    std::string car;  // the car advertised, for Subject::Car
};

// The offers in the order they take turns, and what the adverts of this scene have shown.
struct Rotation {
    std::vector<Offer> offers;
    size_t next = 0;
    uint64_t scene = 0;
    std::set<size_t> shownInScene;
};

Rotation& rotation() {
    static Rotation r;
    return r;
}

const bool kStaticsReset = Engine::AddResetHook([] { rotation() = {}; });

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

HouseAdvert NewLevels() {
    return {"NEW LEVELS", std::to_string(kLevelCount) + " TRACKS, TRAPS AND RIVALS", UiPictures::Trophy(1)};
}

}  // namespace

void HouseAdverts::Register() {
    Rotation& r = rotation();
    r = {};
    const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
    if (!loaded.catalog) {
        Debug::LogError(loaded.error);
    } else {
        const std::vector<CarModel>& cars = loaded.catalog->cars;
        // The cars to buy, each followed by one of the two other offers.
        for (size_t i = 0; i < cars.size(); ++i) {
            if (cars[i].price <= 0) continue;
            r.offers.push_back({{Upper(cars[i].displayName), "IN THE GARAGE FOR $" + MoneyText(cars[i].price),
                                 UiPictures::CarSide(cars[i].m_carName, cars[i].m_currentCarColor)},
                                Subject::Car,
                                cars[i].m_carName});
            if (i % 2 == 0)
                r.offers.push_back({NewLevels(), Subject::Levels, ""});
            else
                r.offers.push_back({{"THE GARAGE", "PAINT AND UPGRADE YOUR CAR",
                                     UiPictures::CarSide(cars[i].m_carName, Color{0.9f, 0.2f, 0.2f, 1.0f})},
                                    Subject::Garage,
                                    ""});
        }
    }
    std::vector<HouseAdvert> adverts;
    for (const Offer& offer : r.offers) adverts.push_back(offer.advert);
    AdNetwork& network = AdNetwork::Get();
    network.SetHouseAdverts(std::move(adverts));
    network.SetHouseAdvertChooser(&HouseAdverts::Choose);
}

HouseAdvert HouseAdverts::Choose(AdFormat) {
    Rotation& r = rotation();
    if (r.offers.empty()) return NewLevels();
    const uint64_t scene = AdNetwork::Get().sceneChanges();
    if (scene != r.scene) {
        r.scene = scene;
        r.shownInScene.clear();
    }
    // From the file, not a scene's save manager: the start-up and loader scenes have none.
    const SaveManger::SaveState save = SaveManger::SaveFile::Read(SaveManger::SaveFile::Path()).state;
    const bool inGarage = SceneManager::GetActiveScene().buildIndex() == SceneIndex::kGarage;
    const auto fits = [&](const Offer& offer) {
        switch (offer.subject) {
            case Subject::Car: return !CarOwnership::Owns(save, offer.car);
            case Subject::Garage: return !inGarage;
            case Subject::Levels: return true;
        }
        return true;
    };
    // In turn from where the last one left off: first one not yet shown in this scene, else
    // any that fits, so that a long stay sees the same panel again rather than an owned car.
    for (const bool fresh : {true, false}) {
        for (size_t step = 0; step < r.offers.size(); ++step) {
            const size_t at = (r.next + step) % r.offers.size();
            if (!fits(r.offers[at]) || (fresh && r.shownInScene.contains(at))) continue;
            r.next = at + 1;
            r.shownInScene.insert(at);
            return r.offers[at].advert;
        }
    }
    return NewLevels();
}
