#include "ui/ShowTrigger.h"

void ShowTrigger::Start() { onShown.Invoke(); }

void ShowTrigger::RemapReferences(const CloneMap& map) { onShown.RemapReferences(map); }
