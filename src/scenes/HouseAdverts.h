#pragma once

#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdvert.h"

// What the house adverts show: the catalogue's cars with their prices, new levels, the garage.
namespace HouseAdverts {
// Hands the panels to the ad network, and the choice of the one that fits the moment each
// advert is shown; a catalogue that cannot be read leaves the plain panels.
void Register();
// The panel for an advert shown now: never a car the player owns, never the garage to someone
// in it, and none shown already in this scene while another fits.
HouseAdvert Choose(AdFormat format);
}  // namespace HouseAdverts
