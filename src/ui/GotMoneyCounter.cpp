#include "ui/GotMoneyCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void GotMoneyCounter::Awake() {
    if (instance) {
        // Not kept across scenes: keeping moves the whole hierarchy, and only this object goes.
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}
