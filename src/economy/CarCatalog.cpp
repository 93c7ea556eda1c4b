/*
 * Turns a path into a catalogue or an error text, and a loaded catalogue into scene objects. Load
 * hands the file's text to CarCatalogJson::Parse, and CreateModels walks the list that allCars
 * builds, so its objects come out in that list's order.
 */
#include "economy/CarCatalog.h"

#include "economy/CarCatalogJson.h"
#include "economy/CarStats.h"
#include "platform/app/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/File.h"



std::string CarCatalog::DefaultPath() { return Application::dataPath() + "/cars.json"; }

CarCatalogResult CarCatalog::Load(const std::string& path) {
    const File::ReadResult read = File::Read(path);
    switch (read.status) {
        case File::ReadResult::Status::Read: return CarCatalogJson::Parse(read.text, path);
        case File::ReadResult::Status::Missing: return {std::nullopt, path + ": missing"};
        // Covers each status other than Read and Missing, and is the one case that passes
        // read.reason on.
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
        // Switched off before AddComponent, so CarStats joins an object that is already inactive.
        object->SetActive(false);
        object->AddComponent<CarStats>(model);
        models.emplace_back(object);
    }
    return models;
}
