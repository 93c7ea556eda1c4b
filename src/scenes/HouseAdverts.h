#pragma once

// What the house adverts show: the catalogue's cars with their prices, new levels, the garage.
namespace HouseAdverts {
// Hands the panels to the ad network; a catalogue that cannot be read leaves the plain ones.
void Register();
}  // namespace HouseAdverts
