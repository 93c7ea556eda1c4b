#include "ui/UIInstaller.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "ui/UIManager.h"

void UIInstaller::InstallBindings(DiContainer& container) {
    if (!_uiManager) {
        Debug::LogError("UIInstaller on '" + gameObject().name + "' has no UIManager template; the race has no screen");
        return;
    }
    GameObject* screen = Instantiate(_uiManager->gameObject());
    container.Bind<UIManager>(screen->GetComponent<UIManager>());
}
