#include "scenes/HouseAdverts.h"

#include "economy/CarCatalog.h"
#include "economy/MoneyText.h"
#include "platform/ads/AdNetwork.h"
#include "platform/log/Debug.h"
#include "race/GameConstants.h"
#include "scenes/UiPictures.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c == '_' ? ' ' : static_cast<char>(std::toupper(c));
    });
    return text;
}
}  // namespace

void HouseAdverts::Register() {
    std::vector<HouseAdvert> adverts;
    const CarCatalogResult loaded = CarCatalog::Load(CarCatalog::DefaultPath());
    if (!loaded.catalog) {
        Debug::LogError(loaded.error);
    } else {
        const std::vector<CarModel>& cars = loaded.catalog->cars;
        // The cars to buy, each followed by one of the two other offers.
        for (size_t i = 0; i < cars.size(); ++i) {
            if (cars[i].price <= 0) continue;
            adverts.push_back({Upper(cars[i].m_carName), "IN THE GARAGE FOR $" + MoneyText(cars[i].price),
                               UiPictures::CarSide(cars[i].m_carName, cars[i].m_currentCarColor)});
            adverts.push_back(i % 2 == 0 ? HouseAdvert{"NEW LEVELS", std::to_string(kLevelCount) +
                                                                         " TRACKS, TRAPS AND RIVALS",
                                                       UiPictures::Trophy(1)}
                                         : HouseAdvert{"THE GARAGE", "PAINT AND UPGRADE YOUR CAR",
                                                       UiPictures::CarSide(cars[i].m_carName, Color{0.9f, 0.2f, 0.2f, 1.0f})});
        }
    }
    AdNetwork::Get().SetHouseAdverts(std::move(adverts));
}
