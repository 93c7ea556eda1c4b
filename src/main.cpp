#include "platform/core/Engine.h"

int main() {
    Engine::Get().Frame(1.0f / 60.0f);
    return 0;
}
