// The level's clock and time labels, as tables.
#include <gtest/gtest.h>

#include "level/clock_text.h"

namespace {

// Minutes are a float and a fraction in them is printed, not cut: 1.5 gives "01.5" padded and
// "1.5" plain. Seconds do lose their fraction, so the two forms differ in leading zeros alone.
struct ClockRow {
    float minutes, seconds;
    const char* padded;
    const char* plain;
};

class ClockLabel : public testing::TestWithParam<ClockRow> {};

TEST_P(ClockLabel, PrintsMinutesAndSecondsRoundedDown) {
    EXPECT_EQ(game::paddedClock(GetParam().minutes, GetParam().seconds), GetParam().padded);
    EXPECT_EQ(game::plainClock(GetParam().minutes, GetParam().seconds), GetParam().plain);
}

// 58.98 and 59.5 stand where rounding to nearest would print 59 and 60. The sliver of -0.01 has to
// come out as zero, so a plain floor, which gives -1, would not do.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClockLabel,
    testing::Values(ClockRow{2, 7.6f, "02:07", "2:7"}, ClockRow{0, 58.98f, "00:58", "0:58"},
                    ClockRow{9, 9.999f, "09:09", "9:9"}, ClockRow{10, 10, "10:10", "10:10"},
                    ClockRow{12, 59.5f, "12:59", "12:59"}, ClockRow{0, 0, "00:00", "0:0"},
                    // the frame that runs the clock out leaves a sliver below zero
                    ClockRow{0, -0.01f, "00:00", "0:0"}, ClockRow{1.5f, 3, "01.5:03", "1.5:3"}));

struct NumberRow {
    float value;
    const char* text;
};
class ShortestNumber : public testing::TestWithParam<NumberRow> {};

TEST_P(ShortestNumber, PrintsTheShortestGeneralForm) {
    EXPECT_EQ(game::shortestNumber(GetParam().value), GetParam().text);
}

// 30.4f has no exact binary form, so the text must stop at "30.4" and not spell out the stored
// value's further digits. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Rows, ShortestNumber,
                         testing::Values(NumberRow{2, "2"}, NumberRow{30.4f, "30.4"}, NumberRow{0, "0"},
                                         NumberRow{-0.0f, "0"}, NumberRow{1000, "1000"},
                                         NumberRow{5.25f, "5.25"}));

struct StopwatchRow {
    int minutes, seconds, hundredths;
    const char* text;
};
class Stopwatch : public testing::TestWithParam<StopwatchRow> {};

TEST_P(Stopwatch, PrintsTwoDigitsAtLeast) {
    EXPECT_EQ(game::stopwatchText(GetParam().minutes, GetParam().seconds, GetParam().hundredths),
              GetParam().text);
}

// Two digits are a minimum, not a width to cut to: 125 minutes keep all three and do not carry
// into hours.
INSTANTIATE_TEST_SUITE_P(Rows, Stopwatch,
                         testing::Values(StopwatchRow{0, 0, 0, "00 : 00 : 00"},
                                         StopwatchRow{1, 5, 7, "01 : 05 : 07"},
                                         StopwatchRow{125, 59, 99, "125 : 59 : 99"}));

}  // namespace
