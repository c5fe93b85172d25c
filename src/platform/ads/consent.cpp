/*
 * Runs consent updates, form loads and form showings as work scheduled on the shared core, which
 * also holds the consent state, so that separate handles see the same status. Whether a request
 * fails is settled at the call and carried into its completion, while the status and form
 * availability change only when a completion runs. The usual order is update, loadConsentForm,
 * then show, which makes the status obtained. After the core is gone or shut down, a call returns
 * without running its callback.
 */
#include "platform/ads/consent.h"

#include <algorithm>

#include "platform/ads/sim_core.h"

namespace tb::ads {

namespace {

// An expired handle and a core that is shut down but still held elsewhere both give null, so
// callers need a single check.
std::shared_ptr<detail::SimCore> running(const std::weak_ptr<detail::SimCore>& weak) {
    std::shared_ptr<detail::SimCore> core = weak.lock();
    return core && !core->isShutDown() ? core : nullptr;
}

// The debug geography outranks the config, but only on a listed device: with the device id in the
// list and NotEea set, the answer is false even if consentRequired is true. Disabled falls through
// to the config.
bool consentRequiredFor(const detail::SimCore& core, const ConsentRequestParameters& p) {
    const ConsentDebugSettings& debug = p.consentDebugSettings;
    const auto& ids = debug.testDeviceHashedIds;
    const bool testDevice = !core.config.deviceHashedId.empty() &&
                            std::find(ids.begin(), ids.end(), core.config.deviceHashedId) != ids.end();
    if (testDevice && debug.debugGeography == DebugGeography::Eea) return true;
    if (testDevice && debug.debugGeography == DebugGeography::NotEea) return false;
    return core.config.consentRequired;
}

}  // namespace

void ConsentInformation::update(const ConsentRequestParameters& parameters, ConsentUpdateCallback onUpdated) {
    std::shared_ptr<detail::SimCore> core = running(core_);
    if (!core) return;
    core->consent.lastRequest = parameters;
    std::optional<FormError> error;
    // Consumed at the call, so a one-shot failure hits this request and not one made while it is
    // outstanding.
    if (core->consumeFailure(FailPoint::ConsentUpdate)) {
        error = FormError{kFormErrorInternal, "Consent information update failed."};
    }
    core->trace("ads: consent update completes at " + detail::seconds(core->now() + core->config.loadDelay) +
                (error ? " with error: " + error->message : ""));
    // A raw pointer, because a shared one held by work queued in the core would keep the core
    // alive.
    detail::SimCore* c = core.get();
    // What the update finds is decided when it completes, so that a script may change the
    // consent settings while it is outstanding.
    core->schedule(core->now() + core->config.loadDelay,
                   [c, parameters, error, onUpdated = std::move(onUpdated)] {
                       // A failed update leaves the earlier status and form availability in place.
                       if (!error) {
                           detail::ConsentState& s = c->consent;
                           const bool underAge = parameters.tagForUnderAgeOfConsent;
                           const bool required = !underAge && consentRequiredFor(*c, parameters);
                           s.updated = true;
                           s.formAvailable = !underAge && c->config.consentFormAvailable;
                           // Obtained is final: a later update still refreshes formAvailable but
                           // does not put the status back to Required or NotRequired.
                           if (s.status != ConsentStatus::Obtained) {
                               s.status = required ? ConsentStatus::Required : ConsentStatus::NotRequired;
                           }
                       }
                       // Runs last, so a callback that reads the status or loads the form sees
                       // this update's result.
                       if (onUpdated) onUpdated(error);
                   });
}

bool ConsentInformation::isConsentFormAvailable() const {
    std::shared_ptr<detail::SimCore> core = running(core_);
    return core && core->consent.formAvailable;
}

ConsentStatus ConsentInformation::consentStatus() const {
    std::shared_ptr<detail::SimCore> core = running(core_);
    return core ? core->consent.status : ConsentStatus::Unknown;
}

std::optional<ConsentRequestParameters> ConsentInformation::lastRequest() const {
    std::shared_ptr<detail::SimCore> core = running(core_);
    return core ? core->consent.lastRequest : std::nullopt;
}

void ConsentInformation::loadConsentForm(ConsentFormLoadCallback onLoaded) {
    std::shared_ptr<detail::SimCore> core = running(core_);
    if (!core) return;
    std::optional<FormError> error;
    // Tested before consumeFailure, so a load with no form available does not use up a pending
    // one-shot failure.
    if (!core->consent.formAvailable) {
        error = FormError{kFormErrorUnavailable, "No consent form is available."};
    } else if (core->consumeFailure(FailPoint::ConsentFormLoad)) {
        error = FormError{kFormErrorInternal, "Consent form failed to load."};
    }
    core->trace("ads: consent form load completes at " +
                detail::seconds(core->now() + core->config.loadDelay) +
                (error ? " with error: " + error->message : ""));
    std::weak_ptr<detail::SimCore> weak = core_;
    core->schedule(core->now() + core->config.loadDelay, [weak, error, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (error) {
            onLoaded(nullptr, error);
        } else {
            onLoaded(std::make_shared<ConsentForm>(weak), std::nullopt);
        }
    });
}

void ConsentForm::show(ConsentFormShowCallback onDismissed) {
    std::shared_ptr<detail::SimCore> core = running(core_);
    if (!core) return;
    std::optional<FormError> error;
    if (used_) {
        error = FormError{kFormErrorAlreadyUsed, "This consent form has already been shown."};
    } else if (core->consumeFailure(FailPoint::ConsentFormShow)) {
        error = FormError{kFormErrorInternal, "Consent form failed to show."};
    }
    // Set even when the showing fails, so a second try on the same form gets
    // kFormErrorAlreadyUsed; the caller must load another.
    used_ = true;
    core->trace(std::string("ads: consent form shown") + (error ? ", error: " + error->message : ""));
    detail::SimCore* c = core.get();
    // The form is on screen until the player answers it, so it is kept alive until then.
    core->schedule(core->now(), [c, self = shared_from_this(), error, onDismissed = std::move(onDismissed)] {
        // Set before the callback, so onDismissed already reads Obtained. After an error the
        // status stays as it was.
        if (!error) c->consent.status = ConsentStatus::Obtained;
        if (onDismissed) onDismissed(error);
    });
}

}  // namespace tb::ads
