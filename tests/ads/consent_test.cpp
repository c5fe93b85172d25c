// The consent prompt: the update with its request parameters, the form loaded when one is
// available and shown while consent is required, a g form after each close, and each error
// ending the flow with its line at error level.
#include <gtest/gtest.h>

#include "ads/ConsentManager.h"
#include "ads_test.h"

namespace adstest {
namespace {

using game::ConsentManager;
using tb::ads::ConsentStatus;

const char* const kTestDevice = "33BE2250-B4E4-4E8B-9E59-A2C6B2D0C1F0";

// The fields are pasted as raw JSON right after the component's type, so a non-empty text must
// begin with a comma, as in , "debugGeography": 1.
std::string consentObject(const std::string& fields = "") {
    return R"({"name": "Consent", "components": [{"type": "ConsentManager")" + fields + "}]}";
}

// Applies the SDK commands, loads a scene with the prompt and lets its flow run out.
void run(AdsGame& g, const std::vector<std::string>& commands, const std::string& fields = "") {
    // Commands go in before the scene loads, so that a forced status or failure is already in
    // place when the prompt sends its update.
    for (const std::string& cmd : commands) g.ads(cmd);
    g.loadText("Menu", scene({consentObject(fields)}));
    g.runFor(3);
}

TEST(Consent, RequestParametersCarryTheSettings) {
    AdsGame g;
    // The scene's number 1 is expected to arrive in the request as Eea, and the single id as a
    // list of one.
    run(g, {}, std::string(R"(, "testDeviceHashedId": ")") + kTestDevice + R"(", "debugGeography": 1)");
    auto request = g.sdk().consentInformation().lastRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->tagForUnderAgeOfConsent);
    EXPECT_EQ(request->consentDebugSettings.debugGeography, tb::ads::DebugGeography::Eea);
    EXPECT_EQ(request->consentDebugSettings.testDeviceHashedIds, std::vector<std::string>{kTestDevice});
}

TEST(Consent, DefaultsForceNothing) {
    AdsGame g;
    run(g, {});
    auto request = g.sdk().consentInformation().lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->consentDebugSettings.debugGeography, tb::ads::DebugGeography::Disabled);
    EXPECT_TRUE(request->consentDebugSettings.testDeviceHashedIds.empty());
}

TEST(Consent, TheFormIsShownOnlyWhileConsentIsRequired) {
    // One run of the flow: the SDK commands and scene fields it starts from, how many times
    // "LoadConsentForm" is logged, and the status it ends with.
    struct Case {
        const char* name;
        std::vector<std::string> commands;
        std::string fields;
        int formLoads;
        ConsentStatus after;
    };
    const std::string testDevice = std::string(R"(, "testDeviceHashedId": ")") + kTestDevice + R"(")";
    // The load count tells how far the flow went. An unavailable form gives 0; a form loaded but
    // not needed gives 1; a form shown and answered gives 2, the second being the load after the
    // close. The debug geography counts only when the simulated device's id equals the one in the
    // scene: with "someone-else" the same setting 1 leaves consent not required.
    const Case cases[] = {
        {"not required", {"consent not-required"}, "", 1, ConsentStatus::NotRequired},
        // Shown, answered (obtained), and a g form loaded but not shown.
        {"required", {"consent required"}, "", 2, ConsentStatus::Obtained},
        {"no form available",
         {"consent required", "consent-form unavailable"},
         "",
         0,
         ConsentStatus::Required},
        {"test device forced into the EEA",
         {"device-id " + std::string(kTestDevice)},
         testDevice + R"(, "debugGeography": 1)",
         2,
         ConsentStatus::Obtained},
        {"test device forced outside the EEA",
         {"consent required", "device-id " + std::string(kTestDevice)},
         testDevice + R"(, "debugGeography": 2)",
         1,
         ConsentStatus::NotRequired},
        {"another device",
         {"device-id someone-else"},
         testDevice + R"(, "debugGeography": 1)",
         1,
         ConsentStatus::NotRequired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game for each case, so that neither the consent status nor the log lines of one
        // case reach the next.
        AdsGame g;
        run(g, c.commands, c.fields);
        EXPECT_EQ(g.count("LoadConsentForm"), c.formLoads);
        EXPECT_EQ(g.sdk().consentInformation().consentStatus(), c.after);
        EXPECT_EQ(g.errorCount(), 0);
        ConsentManager* cm = g.component<ConsentManager>("/Consent");
        EXPECT_EQ(cm->_consentForm != nullptr, c.formLoads > 0);
        // With no load the pointer is null and must not be followed.
        if (c.formLoads > 0) {
            EXPECT_FALSE(cm->_consentForm->isUsed()) << "the last form loaded is kept, unshown";
        }
    }
}

TEST(Consent, EachErrorEndsTheFlowWithItsLine) {
    struct Case {
        const char* name;
        std::vector<std::string> commands;
        std::vector<std::string> infoLines;  // in order
        const char* error;
    };
    // Each case fails one step later than the one before, and the info lines show the steps
    // reached. The last needs "consent required", as the form would otherwise not be shown at all.
    // Its single "LoadConsentForm" also proves that a failed show does not load another form.
    const Case cases[] = {
        {"update fails", {"fail-next consent-update"}, {}, "Consent information update failed."},
        {"form fails to load",
         {"fail-next consent-form"},
         {"LoadConsentForm"},
         "Consent form failed to load."},
        {"form fails to show",
         {"consent required", "fail-next consent-show"},
         {"LoadConsentForm", "OnShowForm"},
         "Consent form failed to show."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsGame g;
        run(g, c.commands);
        std::vector<std::string> info;
        std::vector<std::string> errors;
        // Everything below error level counts as info, so an unexpected warning would fail the
        // comparison too.
        for (const auto& l : g.engine.log().lines())
            (l.level == tb::LogLevel::Error ? errors : info).push_back(l.text);
        EXPECT_EQ(info, c.infoLines);
        // Stops the test here when the count is wrong, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        // A substring search, so the logged line may carry more than the expected words.
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST(Consent, AdsAreRequestedWhateverTheConsentState) {
    AdsGame g;
    g.ads("consent required");
    // The delay keeps the ads from arriving within the single frame run below, so the history
    // shows requests made and not ads delivered.
    g.ads("load-delay 2");
    g.loadText("Menu", scene({managerObject(), consentObject()}));
    g.frames(1);
    EXPECT_EQ(g.sdk().consentInformation().consentStatus(), ConsentStatus::Unknown)
        << "the update is still outstanding";
    // One load for each of the five ad units that managerObject() sets, made while the consent
    // status is still unknown.
    EXPECT_EQ(g.sdk().loadHistory().size(), 5u);
}

}  // namespace
}  // namespace adstest
