#include "ui/UIInstaller.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Debug.h"
#include "ui/UIManager.h"

void UIInstaller::InstallBindings(DependencyContainer& container) {
    if (!_uiManager) {
        Debug::LogError("UIInstaller on '" + sceneObject().name + "' has no UIManager template; the race has no screen");
        return;
    }
    SceneObject* screen = Instantiate(_uiManager->sceneObject());
    container.Bind<UIManager>(screen->GetComponent<UIManager>());
}
