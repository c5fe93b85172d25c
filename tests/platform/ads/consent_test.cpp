// The consent service, driven the way the game's consent prompt drives it: update, then load
// the form if one is available, show it while consent is required, and load a fresh one after.
#include <gtest/gtest.h>

#include "ads_test_support.h"

namespace tb::ads::test {
namespace {

using Seen = std::vector<std::string>;

// Used both in the request's test device list and in the device-id command, so the simulated
// device can match the list.
const char* const kTestDevice = "33BE2250-B3E6-4A64-9C5C-1F0D6C0E1A57";

// Always asks for the forced EEA geography, with kTestDevice as the one listed device. Cases that
// set no matching device id therefore also show that the geography is ignored for them.
ConsentRequestParameters promptParameters() {
    ConsentRequestParameters p;
    p.tagForUnderAgeOfConsent = false;
    p.consentDebugSettings.debugGeography = DebugGeography::Eea;
    p.consentDebugSettings.testDeviceHashedIds = {kTestDevice};
    return p;
}

// The consent prompt's flow, recording each step.
class Prompt {
public:
    // seen_ refers to the harness's own list, so h.take() returns the prompt's steps.
    Prompt(AdsSdk& sdk, Seen& seen) : consent_(sdk.consentInformation()), seen_(seen) {}

    // The callbacks capture this and run in later updates, so the prompt must stay where it is
    // until the flow has ended.
    void start(const ConsentRequestParameters& p) {
        consent_.update(p, [this](std::optional<FormError> e) { onUpdated(e); });
    }

private:
    void onUpdated(const std::optional<FormError>& e) {
        if (e) return note("update error " + std::to_string(e->errorCode));
        note("updated, status " + std::to_string(static_cast<int>(consent_.consentStatus())));
        // With no form available the flow stops here, and "updated, status 2" is then the last
        // step even though consent is required.
        if (consent_.isConsentFormAvailable()) loadForm();
    }
    // Calls itself again through the show callback. With consent required the path is load, show,
    // answer, load; the second form finds the status Obtained and is not shown, which ends the
    // loop.
    void loadForm() {
        consent_.loadConsentForm([this](std::shared_ptr<ConsentForm> form, std::optional<FormError> e) {
            if (e) return note("load error " + std::to_string(e->errorCode));
            // Records a completion that sets neither argument as a step of its own, so it shows up
            // in the comparison instead of crashing at form->show().
            if (!form) return note("no form and no error");
            note("form loaded");
            // Replaces the form just answered with the fresh one.
            form_ = form;
            if (consent_.consentStatus() == ConsentStatus::Required) {
                form->show([this](std::optional<FormError> e) {
                    // A failed show returns before loadForm(), so no new form is requested and the
                    // error is the last step.
                    if (e) return note("show error " + std::to_string(e->errorCode));
                    note("answered, status " + std::to_string(static_cast<int>(consent_.consentStatus())));
                    loadForm();
                });
            }
        });
    }
    void note(std::string s) { seen_.push_back(std::move(s)); }

    ConsentInformation consent_;
    Seen& seen_;
    std::shared_ptr<ConsentForm> form_;
};

// The commands are applied before the prompt starts, and expected is the whole trace, so an extra
// step fails the case just as a missing one does.
struct ConsentCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> commands;
    bool underAge;
    Seen expected;
};

class ConsentFlowTest : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentFlowTest, EndsAsExpected) {
    Harness h;
    // Stops at a command the sdk does not accept, since the case would otherwise run with the
    // wrong setup.
    for (const std::string& c : GetParam().commands) ASSERT_TRUE(h.sdk.applyCommand(c)) << c;
    Prompt prompt(h.sdk, h.seen);
    ConsentRequestParameters p = promptParameters();
    p.tagForUnderAgeOfConsent = GetParam().underAge;
    prompt.start(p);
    EXPECT_EQ(h.seen, Seen{}) << "completed inside update()'s caller";
    // Leaves time for the longest chain: update, load, answer and second load.
    h.runFor(5);
    EXPECT_EQ(h.take(), GetParam().expected);
}

// In these traces status 1 is not required, 2 is required and 3 is obtained. "fail-next" arms one
// failure and "fail" a lasting one; either is enough here, because each flow ends at its first
// error.
INSTANTIATE_TEST_SUITE_P(
    Paths, ConsentFlowTest,
    ::testing::Values(
        ConsentCase{"not_required_loads_the_form_but_does_not_show_it",
                    {},
                    false,
                    {"updated, status 1", "form loaded"}},
        ConsentCase{"required_is_asked_once_then_obtained",
                    {"consent required"},
                    false,
                    {"updated, status 2", "form loaded", "answered, status 3", "form loaded"}},
        ConsentCase{"no_form_available",
                    {"consent required", "consent-form unavailable"},
                    false,
                    {"updated, status 2"}},
        ConsentCase{
            "update_fails", {"consent required", "fail-next consent-update"}, false, {"update error 1"}},
        ConsentCase{"form_load_fails",
                    {"consent required", "fail consent-form"},
                    false,
                    {"updated, status 2", "load error 1"}},
        ConsentCase{"form_show_fails",
                    {"consent required", "fail-next consent-show"},
                    false,
                    {"updated, status 2", "form loaded", "show error 1"}},
        ConsentCase{"test_device_in_the_forced_eea_is_asked",
                    {std::string("device-id ") + kTestDevice},
                    false,
                    {"updated, status 2", "form loaded", "answered, status 3", "form loaded"}},
        ConsentCase{"other_device_ignores_the_debug_geography",
                    {"device-id someone-else"},
                    false,
                    {"updated, status 1", "form loaded"}},
        ConsentCase{"under_age_is_never_asked", {"consent required"}, true, {"updated, status 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsentTest, NothingIsKnownBeforeTheFirstUpdate) {
    Harness h;
    ConsentInformation consent = h.sdk.consentInformation();
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(consent.isConsentFormAvailable());
    std::optional<FormError> error;
    consent.loadConsentForm([&](std::shared_ptr<ConsentForm> form, std::optional<FormError> e) {
        EXPECT_FALSE(form);
        error = e;
    });
    h.runFor(1);
    // Also catches a completion that never ran, since error would still be empty.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode, kFormErrorUnavailable);
}

TEST(ConsentTest, RecordsTheRequestParameters) {
    Harness h;
    // The request is made through one handle and read back through another, so it must be kept by
    // the sdk and not by the handle. It is readable before any update has run.
    h.sdk.consentInformation().update(promptParameters(), nullptr);
    std::optional<ConsentRequestParameters> r = h.sdk.consentInformation().lastRequest();
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->tagForUnderAgeOfConsent);
    EXPECT_EQ(r->consentDebugSettings.debugGeography, DebugGeography::Eea);
    EXPECT_EQ(r->consentDebugSettings.testDeviceHashedIds, std::vector<std::string>{kTestDevice});
    h.runFor(1);  // a missing completion is not an error
}

TEST(ConsentTest, FormShowsOnceAndObtainedConsentSurvivesALaterUpdate) {
    Harness h;
    // Stays true for the whole test, so the second update below has a reason to fall back to
    // Required if obtained consent were not kept.
    h.sdk.config().consentRequired = true;
    ConsentInformation consent = h.sdk.consentInformation();
    consent.update({}, nullptr);
    h.runFor(1);
    std::shared_ptr<ConsentForm> form;
    consent.loadConsentForm([&](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { form = f; });
    h.runFor(1);
    ASSERT_TRUE(form);
    Seen seen;
    auto record = [&](std::optional<FormError> e) {
        seen.push_back(e ? std::to_string(e->errorCode) : "ok");
    };
    form->show(record);
    // A form can be shown once. The second call reports kFormErrorAlreadyUsed through its own
    // completion and leaves the first show alone.
    form->show(record);
    form.reset();  // the form on screen stays alive until it is answered
    h.frame();
    EXPECT_EQ(seen, (Seen{"ok", std::to_string(kFormErrorAlreadyUsed)}));
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained);

    // Consent is still required by the configuration, yet the answer already given must win over
    // the new result.
    consent.update({}, nullptr);
    h.runFor(1);
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained);
}

}  // namespace
}  // namespace tb::ads::test
