// The save file: any text either reads as a save or is refused whole, and what reads writes back
// to a text that reads again as the same save with nothing to note.
#include "economy/CarCatalogJson.h"
#include "economy/SaveStateJson.h"

#include "FuzzData.h"

#include <cstdlib>

namespace {
const std::vector<CarModel>& Models() {
    static const std::vector<CarModel> models = [] {
        const CarCatalogResult loaded = CarCatalogJson::Parse(FuzzData::ShippedText("cars.json"), "cars.json");
        return loaded.catalog ? FuzzData::AllCars(*loaded.catalog) : std::vector<CarModel>{};
    }();
    return models;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using SaveManger::SaveStateJson;
    const std::string text(reinterpret_cast<const char*>(data), size);
    SaveManger::SaveState firstStart;
    firstStart.m_boughtCars = {"sport_1"};
    const SaveManger::SaveStateParse parsed = SaveStateJson::Read(text, firstStart, Models());
    if (!parsed.state) return 0;
    const std::string written = SaveStateJson::Write(*parsed.state);
    const SaveManger::SaveStateParse again = SaveStateJson::Read(written, firstStart, Models());
    if (!again.state || !again.notes.empty() || SaveStateJson::Write(*again.state) != written) std::abort();
    return 0;
}
