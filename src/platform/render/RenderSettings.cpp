/*
 * Puts the shared scene settings back to the values they have at program start.
 */
#include "platform/render/RenderSettings.h"

void RenderSettings::Reset() {
    skyColor = kDefaultSkyColor;
    ambientLight = kDefaultAmbientLight;
    fog = false;
    fogColor = kDefaultSkyColor;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
}
