/*
 * Reads the adverts' policy address from the application config at each tap.
 */
#include "garage/PrivacyPolicyButton.h"

#include "platform/app/Application.h"

void PrivacyPolicyButton::OnPointerClick(PointerEventData&) {
    Application::OpenAddress(Application::config().privacyPolicyUrls.adsPrivacyPolicyUrl);
}
