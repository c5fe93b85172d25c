/*
 * Checks the generated clips as plain sample arrays, then against the content's clip list.
 * catalogue gives names, lengths and loop flags, recipeFor maps a name to the recipe that makes
 * it, and synthesize returns the samples, kSampleRate to the second. A name that no recipe knows
 * falls back to blip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/synth.h"

namespace tb::audio {
namespace {

// largestStep is the biggest jump between neighbouring samples, the yardstick for whether a loop's
// seam would click.
struct Levels {
    float peak = 0, rms = 0, largestStep = 0;
};

Levels levels(const std::vector<float>& s) {
    Levels l;
    double sum = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        l.peak = std::max(l.peak, std::fabs(s[i]));
        sum += double(s[i]) * s[i];
        if (i) l.largestStep = std::max(l.largestStep, std::fabs(s[i] - s[i - 1]));
    }
    l.rms = s.empty() ? 0 : float(std::sqrt(sum / double(s.size())));
    return l;
}

TEST(Synth, EveryClipSoundsFitsItsLengthAndLoopsJoin) {
    for (const ClipInfo& c : catalogue()) {
        SCOPED_TRACE(c.name);
        auto s = synthesize(c.name);
        ASSERT_FALSE(s.empty());
        // Loops may be fitted to whole cycles; never by more than a few per cent.
        EXPECT_NEAR(double(s.size()) / kSampleRate, c.seconds, c.seconds * 0.04 + 0.001);
        Levels l = levels(s);
        EXPECT_LE(l.peak, 1.0f);
        EXPECT_GT(l.rms, 0.01f) << "too quiet to hear";
        if (c.loops) {
            // Wrapping round must be no bigger a jump than the sound makes on its own: no click.
            float seam = std::fabs(s.front() - s.back());
            EXPECT_LE(seam, l.largestStep * 1.5f + 1e-4f);
        } else {
            EXPECT_LT(std::fabs(s.back()), 0.02f) << "a one-shot must end in silence";
        }
    }
}

TEST(Synth, AClipFollowsTheLengthTheContentGivesIt) {
    EXPECT_NEAR(double(synthesize("level_win", 1.5).size()) / kSampleRate, 1.5, 1e-3);
    // The engine is a loop and may be fitted to whole cycles, so it gets 0.07 s of slack where
    // level_win must be within 1 ms.
    EXPECT_NEAR(double(synthesize("engine", 2.0).size()) / kSampleRate, 2.0, 0.07);
    auto unknown = synthesize("something_nobody_named", 0.3);
    EXPECT_EQ(recipeFor("something_nobody_named"), "blip");
    EXPECT_GT(levels(unknown).rms, 0.005f);  // still makes a sound
    EXPECT_EQ(recipeFor("level_car_alarm"), "car_alarm");
    EXPECT_EQ(recipeFor("truck_airbrake"), "air_brake");
}

// Checked both ways: each clip in the catalogue must be listed with the same length, and each
// listed clip must have a recipe other than the fallback.
TEST(Synth, TheContentsClipListIsMadeByRecipes) {
    std::ifstream in(std::string(TB_CONTENT_DIR) + "/audio/clips.json");
    ASSERT_TRUE(in);
    auto clips = nlohmann::json::parse(in);
    for (const ClipInfo& c : catalogue()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(clips.contains(c.name)) << "clips.json lacks a clip the game makes";
        EXPECT_DOUBLE_EQ(clips[c.name].get<double>(), c.seconds);
    }
    for (auto& [name, seconds] : clips.items()) {
        SCOPED_TRACE(name);
        EXPECT_NE(recipeFor(name), "blip") << "a listed clip no recipe makes";
        EXPECT_GT(seconds.get<double>(), 0);
    }
}

}  // namespace
}  // namespace tb::audio
