// The remembered information pages and the cargo choice of the showroom.
#include <string>

#include "career_test.h"

namespace {

using careertest::CareerTest;

// Which of the five pages are shown, as "01000".
std::string pages(CareerTest& t) {
    // One character for each page, so a single comparison proves both that the right page is shown
    // and that the other four are hidden.
    std::string out;
    for (int p = 0; p < 5; ++p) out += t.activeSelf("/Canvas/Info/P" + std::to_string(p)) ? '1' : '0';
    return out;
}

// Opens the showroom with the first-run marker already set. With `stored` false the page key is
// never written and `page` is ignored. The page has to be stored before the load, because the
// panel picks its page when the scene opens.
void openWithPage(CareerTest& t, bool stored, int page) {
    t.set(state::kFirstRun, 3);
    if (stored) t.set(state::kTruckBilgi, page);
    t.load("career_showroom");
    t.frames(1);
}

TEST(aracsec, OpensOnTheRememberedPage) {
    // The valid pages are 0 to 4, so 5 and -1 are the nearest values outside on either side. A key
    // that was never stored opens page 0.
    struct Case {
        bool stored;
        int page;
        const char* shown;
        bool skipped;  // a page that does not exist is said once in the log
    } cases[] = {{false, 0, "10000", false},
                 {true, 2, "00100", false},
                 {true, 4, "00001", false},
                 {true, 5, "00000", true},
                 {true, -1, "00000", true}};
    for (const Case& c : cases) {
        CareerTest t;
        openWithPage(t, c.stored, c.page);
        EXPECT_EQ(pages(t), c.shown) << c.page;
        EXPECT_EQ(
            t.logLinesWith("aracsec: index " + std::to_string(c.page) + " is outside pages (5 entries); skipped"),
            c.skipped ? 1 : 0)
            << c.page;
        // Counting on the prefix alone makes sure that no other line was logged beside the
        // expected one.
        EXPECT_EQ(t.logLinesWith("aracsec:"), c.skipped ? 1 : 0) << c.page;
        EXPECT_EQ(t.errorCount(), 0) << t.lastError();
    }
}

TEST(aracsec, NextAndPrevious) {
    // Next stores and logs the page it arrives at, while Prev changes only what is shown. After
    // two steps back the store still holds 2 with page 0 on screen, and the following Next lowers
    // it to 1. On the last page Next stays put but still logs 4.
    struct Step {
        const char* button;
        const char* shown;
        int stored;
        const char* logged;  // nullptr: nothing logged by this step
    } steps[] = {
        {"InfoNext", "01000", 1, "1"},     {"InfoNext", "00100", 2, "2"},
        {"InfoPrev", "01000", 2, nullptr},                                     // going back is not remembered
        {"InfoPrev", "10000", 2, nullptr}, {"InfoPrev", "10000", 2, nullptr},  // stays on the first page
        {"InfoNext", "01000", 1, "1"},     {"InfoNext", "00100", 2, "2"},
        {"InfoNext", "00010", 3, "3"},     {"InfoNext", "00001", 4, "4"},
        {"InfoNext", "00001", 4, "4"},  // the last page stays
    };
    CareerTest t;
    openWithPage(t, false, 0);
    for (const Step& s : steps) {
        // Taken before each click, so a step is judged only on the lines it adds itself.
        size_t linesBefore = t.engine.log().lines().size();
        t.click(std::string("/Canvas/Info/") + s.button);
        EXPECT_EQ(pages(t), s.shown) << s.button;
        EXPECT_EQ(t.get(state::kTruckBilgi), s.stored) << s.button;
        const auto& lines = t.engine.log().lines();
        if (s.logged) {
            ASSERT_EQ(lines.size(), linesBefore + 1) << s.button;
            EXPECT_EQ(lines.back().text, s.logged);
        } else {
            EXPECT_EQ(lines.size(), linesBefore) << s.button;
        }
    }
}

TEST(aracsec, ReopensOnThePageLastReachedGoingForward) {
    CareerTest t;
    // Starts from a stored 2. The two steps back show page 0 without touching the store, so the
    // reload returns to page 2.
    openWithPage(t, true, 2);
    t.click("/Canvas/Info/InfoPrev");
    t.click("/Canvas/Info/InfoPrev");
    EXPECT_EQ(pages(t), "10000");
    t.load("career_showroom");
    t.frames(1);
    EXPECT_EQ(pages(t), "00100");
}

TEST(aracsec, DamagedPageIsNeverReadPastTheFivePages) {
    CareerTest t;
    openWithPage(t, true, 9);
    // The stored 9 is taken as it is, and one step back gives 8, still above the last index 4.
    t.click("/Canvas/Info/InfoPrev");  // page 8 does not exist
    EXPECT_EQ(pages(t), "00000");
    EXPECT_EQ(t.logLinesWith("aracsec: index 8 is outside pages (5 entries); skipped"), 1);
    t.click("/Canvas/Info/InfoNext");  // next from beyond the end settles on the last page
    EXPECT_EQ(t.get(state::kTruckBilgi), 4);
    EXPECT_EQ(t.errorCount(), 0) << t.lastError();

    // A second game with its own store. The low side behaves differently from the high side: Next
    // from -2 leaves the stored value as it was, and Prev brings page 0 into view.
    CareerTest negative;
    openWithPage(negative, true, -2);
    negative.click("/Canvas/Info/InfoNext");  // a negative page only logs itself
    EXPECT_EQ(negative.get(state::kTruckBilgi), -2);
    EXPECT_TRUE(negative.engine.log().contains("-2"));
    negative.click("/Canvas/Info/InfoPrev");
    EXPECT_EQ(pages(negative), "10000");
}

TEST(trailersec, EachButtonRecordsItsCargo) {
    CareerTest t;
    openWithPage(t, false, 0);
    // The order is mixed so that a correct value can only come from the button clicked, not from
    // the number of clicks.
    for (int cargo : {3, 1, 4, 2}) {
        t.click("/Canvas/CargoButtons/Cargo" + std::to_string(cargo));
        EXPECT_EQ(t.get(state::kKargo), cargo);
    }
}

}  // namespace
