/*
 * Reads the catalogue file and turns its models into scene objects. Each load reads the file
 * afresh and hands the text to a parse step that keeps its last result under a lock, so the parser
 * runs again just when the text or the path differs from the call before. Ordinary and reward
 * models are joined in one fixed order, and the created children follow it.
 */
#include "economy/CarCatalog.h"

#include "economy/CarCatalogJson.h"
#include "economy/CarStats.h"
#include "platform/app/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/File.h"

#include <mutex>

namespace {
// The save manager and the scenes each load the catalogue, some twenty times a race: reading
// the file is cheap, parsing it again is not, so the last text parsed keeps its result.
struct LastParse {
    std::mutex mutex;
    bool parsed = false;
    std::string path;
    std::string text;
    CarCatalogResult result;
};

CarCatalogResult Parse(const std::string& text, const std::string& path) {
    static LastParse last;
    const std::lock_guard lock(last.mutex);
    // The path counts as well as the text because error messages begin with it: the same faulty
    // text under another path must name that path. Failed results are kept too.
    if (!last.parsed || last.path != path || last.text != text) {
        last.result = CarCatalogJson::Parse(text, path);
        last.parsed = true;
        last.path = path;
        last.text = text;
    }
    // The copy is made while the lock is still held, so another thread cannot replace the result
    // halfway through it.
    return last.result;
}
}  // namespace

std::string CarCatalog::DefaultPath() { return Application::dataPath() + "/cars.json"; }

CarCatalogResult CarCatalog::Load(const std::string& path) {
    const File::ReadResult read = File::Read(path);
    switch (read.status) {
        case File::ReadResult::Status::Read: return Parse(read.text, path);
        case File::ReadResult::Status::Missing: return {std::nullopt, path + ": missing"};
        default: return {std::nullopt, path + ": cannot be read: " + read.reason};
    }
}

std::vector<CarModel> CarCatalog::allCars() const {
    std::vector<CarModel> all = cars;
    all.insert(all.end(), uniqueCars.begin(), uniqueCars.end());
    return all;
}

std::vector<Ref<SceneObject>> CarCatalog::CreateModels(SceneObject& parent) const {
    std::vector<Ref<SceneObject>> models;
    for (const CarModel& model : allCars()) {
        SceneObject* object = parent.CreateChild(model.m_carName);
        object->SetActive(false);
        object->AddComponent<CarStats>(model);
        models.emplace_back(object);
    }
    return models;
}
