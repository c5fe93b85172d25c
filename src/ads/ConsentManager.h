#pragma once
// Asks the SDK's consent service, once per scene start, whether the player must consent to
// personalised ads, and shows the consent form while consent is required. Independent of the ad
// manager: ads are requested whatever the answer.
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/consent.h"
#include "platform/core/component.h"

namespace tb {
class Registry;
}

namespace game {

class ConsentManager : public tb::Component {
public:
    std::shared_ptr<tb::ads::ConsentForm> _consentForm;  // the last form that loaded
    // Settings for test devices: the hashed id of the one test device, and the geography forced
    // on it (tb::ads::DebugGeography code: 0 off, 1 EEA, 2 outside the EEA).
    std::string testDeviceHashedId;
    int debugGeography = 0;

    void start() override;

    void OnConsentInfoUpdated(std::optional<tb::ads::FormError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<tb::ads::ConsentForm> consentForm,
                           std::optional<tb::ads::FormError> error);
    void OnShowForm(std::optional<tb::ads::FormError> error);

private:
    tb::ads::ConsentInformation consent();
    void logError(const tb::ads::FormError& error);
};

void registerConsentManager(tb::Registry& registry);

}  // namespace game
