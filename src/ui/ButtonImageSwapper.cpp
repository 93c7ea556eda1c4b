/*
 * Shows one of two sprites by state; without an image, Mark does nothing.
 */
#include "ui/ButtonImageSwapper.h"

#include "platform/core/CloneMap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void ButtonImageSwapper::Mark(bool isOn) {
    if (img) img->sprite = isOn ? on : off;
}

void ButtonImageSwapper::RemapReferences(const CloneMap& map) {
    map.Remap(btn);
    map.Remap(img);
}
