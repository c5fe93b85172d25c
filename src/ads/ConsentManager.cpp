/*
 * Runs the consent exchange as a chain of SDK callbacks. start sends the request, its answer leads
 * to loading a form if one is available, a loaded form is shown while consent is required, and
 * closing it loads the next. The chain ends at a logged error, when no form is available, or when
 * a form loads and consent is no longer required.
 */
#include "ads/ConsentManager.h"

#include "ads/sdk_handler.h"
#include "platform/ads/engine_ads.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"

namespace game {

using tb::ads::ConsentForm;
using tb::ads::FormError;

tb::ads::ConsentInformation ConsentManager::consent() {
    return engine().service<tb::EngineAds>().sdk().consentInformation();
}

void ConsentManager::logError(const FormError& error) {
    log().error(error.message + " (form error " + std::to_string(error.errorCode) + ")");
}

void ConsentManager::start() {
    tb::ads::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.consentDebugSettings.debugGeography = static_cast<tb::ads::DebugGeography>(debugGeography);
    // An empty id is left out, so the list stays empty instead of holding a blank device.
    if (!testDeviceHashedId.empty())
        request.consentDebugSettings.testDeviceHashedIds.push_back(testDeviceHashedId);
    consent().update(request, sdkHandler(*this, "OnConsentInfoUpdated",
                                         [](ConsentManager& c, const std::optional<FormError>& error) {
                                             c.OnConsentInfoUpdated(error);
                                         }));
}

void ConsentManager::OnConsentInfoUpdated(std::optional<FormError> error) {
    // An error ends the chain here; nothing in this class asks again until the next start.
    if (error) {
        logError(*error);
        return;
    }
    if (consent().isConsentFormAvailable()) LoadConsentForm();
}

void ConsentManager::LoadConsentForm() {
    consent().loadConsentForm(
        sdkHandler(*this, "OnLoadConsentForm",
                   [](ConsentManager& c, const std::shared_ptr<ConsentForm>& form,
                      const std::optional<FormError>& error) { c.OnLoadConsentForm(form, error); }));
    log().info("LoadConsentForm");
}

void ConsentManager::OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm,
                                       std::optional<FormError> error) {
    // Tested before the form is touched, because the code below calls through the pointer.
    if (error) {
        logError(*error);
        return;
    }
    _consentForm = std::move(consentForm);
    // Asked again for each loaded form, and this is what ends the cycle: once the status is no
    // longer Required, the form is kept in _consentForm but not shown, so no close event follows
    // to load another.
    if (consent().consentStatus() == tb::ads::ConsentStatus::Required) {
        _consentForm->show(
            sdkHandler(*this, "OnShowForm",
                       [](ConsentManager& c, const std::optional<FormError>& e) { c.OnShowForm(e); }));
    }
}

// A closed form is followed by a fresh one, shown only if consent is still required.
void ConsentManager::OnShowForm(std::optional<FormError> error) {
    if (error) {
        log().info("OnShowForm");
        logError(*error);
        return;
    }
    LoadConsentForm();
}

// Only the two test settings are open to scenes; the loaded form is state of the running game.
void registerConsentManager(tb::Registry& r) {
    r.add<ConsentManager>()
        .field("testDeviceHashedId", &ConsentManager::testDeviceHashedId)
        .field("debugGeography", &ConsentManager::debugGeography);
}

}  // namespace game
