// The car catalogue: a model that loads has the ranges the garage and the cars rely on.
#include "economy/CarCatalogJson.h"

#include "FuzzData.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// Feeds raw bytes to the catalogue parser and aborts, which the fuzzer reports as a crash, when an
// accepted catalogue is empty or holds a car out of range; refused input just returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CarCatalogResult loaded =
        CarCatalogJson::Parse(std::string(reinterpret_cast<const char*>(data), size), "cars.json");
    if (!loaded.catalog) return 0;
    if (loaded.catalog->cars.empty()) std::abort();
    for (const CarModel& car : FuzzData::AllCars(*loaded.catalog)) {
        // Each test is phrased so that NaN fails it; infinity would pass `>= 100`, so the mass
        // needs `isfinite` too.
        const bool sound = car.m_minTopSpeed > 0.0f && car.m_minEngineTorque > 0.0f && car.m_minWheelStiffness > 0.0f &&
                           car.m_topSpeed >= car.m_minTopSpeed && car.m_topSpeed <= car.m_maxTopSpeed &&
                           std::isfinite(car.body.mass) && car.body.mass >= 100.0f;
        if (!sound || car.m_carName.empty()) std::abort();
    }
    return 0;
}
