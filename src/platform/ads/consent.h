#pragma once
// The consent service: whether this player must consent to personalised ads, and the form that
// asks. Every completion runs in a later AdsSdk::update, never inside the call.
//
// Simulation: an update finds consent required when the config says so, or when this device's
// hashed id (SimConfig::deviceHashedId) is among the debug test devices and the debug geography
// is the EEA (outside the EEA: not required). A player tagged under the age of consent is never
// asked: status not required, no form. Once consent is obtained it stays obtained for the run.
// Showing a form stands for the player answering it: the status becomes obtained.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"

namespace tb::ads {

namespace detail {
class SimCore;
}

enum class ConsentStatus : std::int32_t { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class DebugGeography : std::int32_t { Disabled = 0, Eea = 1, NotEea = 2 };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;  // the debug geography applies to these devices only
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

class ConsentForm;
using ConsentUpdateCallback = std::function<void(std::optional<FormError> error)>;
using ConsentFormLoadCallback =
    std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)>;
using ConsentFormShowCallback = std::function<void(std::optional<FormError> error)>;

// A loaded form; it can be shown once.
class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    explicit ConsentForm(std::weak_ptr<detail::SimCore> core) : core_(std::move(core)) {}
    void show(ConsentFormShowCallback onDismissed);
    bool isUsed() const { return used_; }

private:
    std::weak_ptr<detail::SimCore> core_;
    bool used_ = false;
};

// A handle on the sdk's consent service; cheap to copy, inert once the sdk is gone.
class ConsentInformation {
public:
    explicit ConsentInformation(std::weak_ptr<detail::SimCore> core = {}) : core_(std::move(core)) {}

    void update(const ConsentRequestParameters& parameters, ConsentUpdateCallback onUpdated);
    // Both read the result of the latest completed update: false and Unknown before one.
    bool isConsentFormAvailable() const;
    ConsentStatus consentStatus() const;
    // Completes with exactly one of form and error.
    void loadConsentForm(ConsentFormLoadCallback onLoaded);
    // The parameters of the latest update request, for tests.
    std::optional<ConsentRequestParameters> lastRequest() const;

private:
    std::weak_ptr<detail::SimCore> core_;
};

}  // namespace tb::ads
