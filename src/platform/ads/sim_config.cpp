/*
 * Parses one text command and applies it to the simulation's settings. applySimCommand splits the
 * line into words, takes the first as the verb and tries one block after another; each block
 * checks its arguments before it writes, so a rejected command changes nothing. Lasting settings
 * go into config, one-shot ones into overrides. Words are compared exactly, so case matters.
 */
#include "platform/ads/sim_config.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace tb::ads {

namespace {

// The words are views into text and last only as long as the caller's string, so anything kept
// must be copied, as reward and device-id do. A run of blanks counts as one gap.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n')
            ++i;
        // Trailing blanks end the outer loop with an empty word, which is left out.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

CommandResult failure(std::string_view command, std::string_view what) {
    return {false, "ads command '" + std::string(command) + "': " + std::string(what)};
}

// The whole word must be a number: "3s" stops at the s and is refused, as are -1, inf and nan,
// while 0 and 0.5 pass. from_chars ignores the locale, so the decimal sign is a point everywhere.
std::optional<double> parseSeconds(std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Relies on FailPoint values running from 0 to kFailPointCount - 1 without gaps. Spelling comes
// from failPointName; kTargetList is only text for error messages and must be kept in step by
// hand.
std::optional<FailPoint> parseTarget(std::string_view word) {
    for (int i = 0; i < kFailPointCount; ++i) {
        if (failPointName(static_cast<FailPoint>(i)) == word) return static_cast<FailPoint>(i);
    }
    return std::nullopt;
}

const char* const kTargetList =
    "banner, interstitial, rewarded, rewarded-interstitial, app-open, consent-update, consent-form, "
    "consent-show";

}  // namespace

CommandResult applySimCommand(std::string_view command, SimConfig& config, SimOverrides& overrides) {
    const std::vector<std::string_view> w = splitWords(command);
    if (w.empty()) return failure(command, "empty command");
    const std::string_view verb = w[0];
    // The verb is itself a word, so n arguments make n + 1 words: "reward coins 5" has three and
    // passes argCount(2).
    auto argCount = [&](size_t n) { return w.size() == n + 1; };

    if (verb == "load-delay" || verb == "play-length" || verb == "early-close-after") {
        if (!argCount(1)) return failure(command, "expected one number of seconds");
        std::optional<double> s = parseSeconds(w[1]);
        if (!s) return failure(command, "'" + std::string(w[1]) + "' is not a number of seconds >= 0");
        (verb == "load-delay"    ? config.loadDelay
         : verb == "play-length" ? config.playLength
                                 : config.earlyCloseAfter) = *s;
        return {};
    }
    if (verb == "fail" || verb == "succeed" || verb == "fail-next") {
        if (!argCount(1)) return failure(command, std::string("expected one target: ") + kTargetList);
        // Collected first, so "all" and a single target share the loop that writes.
        std::vector<FailPoint> points;
        if (w[1] == "all") {
            for (int i = 0; i < kFailPointCount; ++i) points.push_back(static_cast<FailPoint>(i));
        } else if (std::optional<FailPoint> p = parseTarget(w[1])) {
            points.push_back(*p);
        } else {
            return failure(command,
                           "unknown target '" + std::string(w[1]) + "', expected one of: " + kTargetList);
        }
        for (FailPoint p : points) {
            if (verb == "fail") config.fail(p) = true;
            if (verb == "fail-next") overrides.failNextOf(p) = true;
            // Clears both flags, so succeed also cancels a fail-next that has not been used yet.
            if (verb == "succeed") config.fail(p) = overrides.failNextOf(p) = false;
        }
        return {};
    }
    if (verb == "close-early") {
        if (!argCount(1) || (w[1] != "on" && w[1] != "off")) return failure(command, "expected on or off");
        config.closeEarly = w[1] == "on";
        return {};
    }
    if (verb == "close-next-early" || verb == "watch-next") {
        if (!argCount(0)) return failure(command, "takes no arguments");
        // Both verbs write the same field, so the later one wins: close-next-early followed by
        // watch-next leaves false.
        overrides.nextCloseEarly = verb == "close-next-early";
        return {};
    }
    if (verb == "reward") {
        if (!argCount(2)) return failure(command, "expected a reward type and an amount");
        // Parsed here and not by parseSeconds because an amount may be negative: -5 is accepted.
        double amount = 0;
        auto [end, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), amount);
        if (ec != std::errc() || end != w[2].data() + w[2].size() || !std::isfinite(amount)) {
            return failure(command, "'" + std::string(w[2]) + "' is not a number");
        }
        config.reward = Reward{std::string(w[1]), amount};
        return {};
    }
    if (verb == "consent") {
        if (!argCount(1) || (w[1] != "required" && w[1] != "not-required")) {
            return failure(command, "expected required or not-required");
        }
        config.consentRequired = w[1] == "required";
        return {};
    }
    if (verb == "consent-form") {
        if (!argCount(1) || (w[1] != "available" && w[1] != "unavailable")) {
            return failure(command, "expected available or unavailable");
        }
        config.consentFormAvailable = w[1] == "available";
        return {};
    }
    if (verb == "device-id") {
        // Exactly one word is required, so among the commands only reset can put the id back to
        // its default.
        if (!argCount(1)) return failure(command, "expected one device id");
        config.deviceHashedId = std::string(w[1]);
        return {};
    }
    if (verb == "reset") {
        if (!argCount(0)) return failure(command, "takes no arguments");
        // Drops lasting failures and unused one-shot overrides together. The consent status lives
        // in the core, not in either struct, so it is not touched here.
        config = SimConfig{};
        overrides = SimOverrides{};
        return {};
    }
    // Reached only when no verb matched, since each block above returns. A new verb needs a block
    // of its own and a place in this list.
    return failure(command, "unknown command '" + std::string(verb) +
                                "' (load-delay, play-length, early-close-after, fail, succeed, fail-next, "
                                "close-early, close-next-early, watch-next, reward, consent, consent-form, "
                                "device-id, reset)");
}

}  // namespace tb::ads
