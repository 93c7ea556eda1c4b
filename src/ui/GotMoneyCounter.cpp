#include "ui/GotMoneyCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void GotMoneyCounter::Awake() {
    if (instance) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}
