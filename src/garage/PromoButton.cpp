/*
 * Turns the name of the sprite now on its image into a store address and opens it; without an
 * image nothing opens.
 */
#include "garage/PromoButton.h"

#include "garage/StoreLink.h"
#include "platform/app/Application.h"
#include "platform/core/Check.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

void PromoButton::OnPointerClick(PointerEventData&) {
    const auto* image = sceneObject().GetComponent<UI::Image>();
    CHECK_OR_RETURN(image);
    Application::OpenAddress(StoreLink::PageOf(image->sprite.name()));
}
