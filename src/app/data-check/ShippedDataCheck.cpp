/*
 * Runs the level, car catalogue and configuration checks in turn and adds up their faults, so a
 * failure in one does not hide the others.
 */
#include "app/data-check/ShippedDataCheck.h"

#include "economy/CarCatalog.h"
#include "platform/app/Application.h"
#include "scenes/level/LevelValidator.h"

int CheckShippedData(std::ostream& out) {
    int problems = ValidateAllLevels(out);

    const std::string carsPath = CarCatalog::DefaultPath();
    // A catalogue that fails to load adds one fault: two level faults and a bad catalogue make 3.
    const CarCatalogResult cars = CarCatalog::Load(carsPath);
    if (cars.catalog) {
        out << carsPath << ": valid, " << cars.catalog->cars.size() << " cars and " << cars.catalog->uniqueCars.size()
            << " reward cars\n";
    } else {
        out << cars.error << '\n';
        ++problems;
    }

    const AppConfigResult config = Application::LoadConfig();
    if (config.config) {
        out << Application::dataPath() << "/config.json: valid\n";
    } else {
        out << config.error << '\n';
        ++problems;
    }
    return problems;
}
