/*
 * Opens the adverts policy from the configuration; Settings opens the general one.
 */
#include "garage/PrivacyPolicyButton.h"

#include "platform/app/Application.h"

void PrivacyPolicyButton::OnPointerClick(PointerEventData&) {
    Application::OpenURL(Application::config().privacyPolicyUrls.adsPrivacyPolicyUrl);
}
