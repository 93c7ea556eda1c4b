/*
 * Copies the counter's number into the label every frame, and shows `go` instead once the count is
 * 0 or below.
 */
#include "ui/CountdownLabel.h"

#include "platform/core/Check.h"
#include "platform/core/CloneMap.h"
#include "platform/ui/Text.h"
#include "race/StartCounter.h"

void CountdownLabel::LateUpdate() {
    CHECK_OR_RETURN(counter && label);
    label->text = counter->count > 0 ? std::to_string(counter->count) : go;
}

void CountdownLabel::RemapReferences(const CloneMap& map) {
    map.Remap(counter);
    map.Remap(label);
}
