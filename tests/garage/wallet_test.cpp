// The wallet through a real scene: the balance label, the per-frame re-read of "Coins", the fixed
// grants and charges, the 32-bit ceiling, and the developer key.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "garage_test_support.h"

namespace garagetest {
namespace {

using game::T_Money;

class Wallet : public ::testing::Test {
protected:
    // Coins are stored first so that the new wallet reads them on creation. The reference lasts
    // until the next load replaces the scene. The check is an EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    T_Money& open(int coins) {
        g.setCoins(coins);
        g.loadText("Wallet", scene(kWalletObjects));
        T_Money* w = g.component<T_Money>("/Wallet");
        EXPECT_NE(w, nullptr);
        return *w;
    }
    std::string label() { return g.text("/Canvas/Balance"); }

    Garage g;
};

TEST_F(Wallet, LabelGroupsAmountsAboveFiftyAndEndsWithDollar) {
    struct Case {
        int balance;
        const char* label;
    };
    // 50 and 51 lie on either side of the switch to grouping, though separators first show at
    // 1,000. Negative balances fall on the ungrouped side, so -5000 has no comma.
    const Case cases[] = {
        {0, "0 $"},
        {50, "50 $"},
        {51, "51 $"},
        {999, "999 $"},
        {1000, "1,000 $"},
        {1400, "1,400 $"},
        {1000000, "1,000,000 $"},
        {-150, "-150 $"},
        {-5000, "-5000 $"},
        {INT_MAX, "2,147,483,647 $"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        open(c.balance);
        EXPECT_EQ(label(), c.label) << "on creation";
        g.frames(1);
        EXPECT_EQ(label(), c.label) << "after a frame";
    }
}

TEST_F(Wallet, MissingKeyReadsAsZero) {
    // Loaded directly and not through open(), which would store the key.
    g.loadText("Wallet", scene(kWalletObjects));
    EXPECT_EQ(g.component<T_Money>("/Wallet")->GetMoney(), 0);
    EXPECT_EQ(label(), "0 $");
}

TEST_F(Wallet, WriteByAnotherComponentShowsAfterTheNextFrame) {
    T_Money& w = open(1000);
    g.frames(1);
    // Writes the stored coins behind the wallet's back. The label and the wallet's copy stay at
    // 1000 until the next frame reads the key again.
    g.setCoins(g.coins() + 4);
    EXPECT_EQ(label(), "1,000 $");
    g.frames(1);
    EXPECT_EQ(label(), "1,004 $");
    EXPECT_EQ(w.GetMoney(), 1004);
}

TEST_F(Wallet, FixedGrantsAndChargesChangeOnlyTheStoredBalance) {
    struct Case {
        const char* op;
        int before;
        int after;
        bool redraws;
    };
    // Charges go through only when the balance covers them: "boya" takes 50, "kazass" and
    // "hgspara" take 150. A refused "boya" at 49 still redraws the label. "yuzellik" and "yuzelli"
    // add the same 150000 but differ in redrawing.
    const Case cases[] = {
        {"bir", 1000, 1100, true},
        {"elli", 1000, 51000, true},
        {"yuzellik", 1000, 151000, true},
        {"ikiyuzelli", 1000, 251000, true},
        {"ucyuz", 1000, 301000, true},
        {"besyuz", 1000, 501000, true},
        {"birmilyon", 1000, 1001000, true},
        {"yuzelli", 1000, 151000, false},
        {"gunluk", 1000, 1500, false},
        {"boya", 50, 0, true},
        {"boya", 49, 49, true},
        {"kazass", 150, 0, false},
        {"kazass", 149, 149, false},
        {"hgspara", 150, 0, false},
        {"hgspara", 149, 149, false},
        {"hgspara", -20, -20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " from " + std::to_string(c.before));
        T_Money& w = open(c.before);
        g.frames(1);
        // A copy that differs from the label tells whether the operation redrew it.
        w.totalMoney = 7777;
        g.call(w, c.op);
        // The copy holds 7777 at this point, so a charge refused at 49 or 149 also proves that the
        // operation tests the stored balance and not the copy.
        EXPECT_EQ(g.coins(), c.after);
        EXPECT_EQ(w.GetMoney(), 7777) << "the copy is left alone";
        EXPECT_EQ(label(), c.redraws ? "7,777 $" : game::formatBalance(c.before));
        // The frame replaces the planted 7777 with the stored balance, so the label is right again
        // whether or not the operation redrew it.
        g.frames(1);
        EXPECT_EQ(label(), game::formatBalance(c.after));
    }
}

TEST_F(Wallet, GrantIsSeenByGetMoneyOnlyAfterTheNextFrame) {
    T_Money& w = open(300);
    g.frames(1);
    // The grant goes to the stored coins, 300 to 400, while GetMoney answers from the copy.
    w.bir();
    EXPECT_EQ(w.GetMoney(), 300);
    g.frames(1);
    EXPECT_EQ(w.GetMoney(), 400);
}

TEST_F(Wallet, SetMoneyAndChangeMoneyAddToTheCopyAndStoreIt) {
    for (const char* op : {"SetMoney", "ChangeMoney"}) {
        SCOPED_TRACE(op);
        T_Money& w = open(100);
        g.frames(1);
        // Both methods add their argument, whatever the name SetMoney suggests: 100 and -200 give
        // -100, then 1500 gives 1400. Unlike the fixed grants, they update copy and label at once,
        // with no frame between, and let the balance go below zero.
        g.call(w, op, Garage::num(-200));
        EXPECT_EQ(g.coins(), -100);
        EXPECT_EQ(w.GetMoney(), -100);
        EXPECT_EQ(label(), "-100 $");
        g.call(w, op, Garage::num(1500));
        EXPECT_EQ(g.coins(), 1400);
        EXPECT_EQ(label(), "1,400 $");
    }
}

TEST_F(Wallet, BalanceStopsAtTheEndsOfThirtyTwoBits) {
    struct Case {
        const char* what;
        int before;
        std::function<void(T_Money&)> act;
        int after;
    };
    // The first case lands exactly on INT_MAX and shows that the limit does not cut in early. From
    // INT_MAX - 999 even the smallest gift of 1000 is one too many, so the result is the same
    // whatever amount is drawn.
    const Case cases[] = {
        {"birmilyon just fits", INT_MAX - 1000000, [](T_Money& w) { w.birmilyon(); }, INT_MAX},
        {"birmilyon past the top", INT_MAX - 10, [](T_Money& w) { w.birmilyon(); }, INT_MAX},
        {"bir at the top", INT_MAX, [](T_Money& w) { w.bir(); }, INT_MAX},
        {"rastgele near the top", INT_MAX - 999, [](T_Money& w) { w.rastgele(); }, INT_MAX},
        {"SetMoney past the top", 5, [](T_Money& w) { w.SetMoney(INT_MAX); }, INT_MAX},
        {"ChangeMoney past the bottom", -5, [](T_Money& w) { w.ChangeMoney(INT_MIN); }, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        T_Money& w = open(c.before);
        g.frames(1);
        c.act(w);
        EXPECT_EQ(g.coins(), c.after);
        // The frame brings the copy in line with the stored value, so the limit is checked in both
        // places.
        g.frames(1);
        EXPECT_EQ(w.GetMoney(), c.after);
    }
}

TEST_F(Wallet, DeveloperKeyWorksOnlyInDeveloperModeAndNotWhileTyping) {
    struct Case {
        bool devMode;
        bool typing;
        int after;
    };
    const Case cases[] = {
        {true, false, 1000500},
        {true, true, 500},
        {false, false, 500},
        {false, true, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "devMode " << c.devMode << ", typing " << c.typing);
        // These settings belong to the engine and outlast a scene load, so each case sets both.
        g.engine.app().settings.devMode = c.devMode;
        g.engine.input().textInputActive = c.typing;
        open(500);
        g.frames(1);
        // With developer mode on and no typing, the key adds 1,000,000: 500 becomes 1,000,500. The
        // wallet has already read the coins when it handles the key, so the label lags by a frame.
        g.frameWithKey(tb::Key::E);
        EXPECT_EQ(g.coins(), c.after);
        EXPECT_EQ(label(), "500 $") << "the label catches up one frame later";
        g.frames(1);
        EXPECT_EQ(label(), game::formatBalance(c.after));
        // Held down, the key grants nothing more.
        g.engine.input().setKey(tb::Key::E, true);
        g.frames(3);
        EXPECT_EQ(g.coins(), c.after);
        // Release the key, or the next case would start with it held down.
        g.engine.input().setKey(tb::Key::E, false);
    }
}

TEST_F(Wallet, DeveloperKeyStopsAtTheTop) {
    g.engine.app().settings.devMode = true;
    // Five below the top, the million from the key has to be cut to 5.
    open(INT_MAX - 5);
    g.frames(1);
    g.frameWithKey(tb::Key::E);
    EXPECT_EQ(g.coins(), INT_MAX);
}

TEST_F(Wallet, RastgeleAddsBetween1000And1999) {
    T_Money& w = open(0);
    std::set<int> seen;
    // No frame runs in this loop, so the wallet's copy stays at 0. The gifts still pile up because
    // they are added to the stored coins. 400 gifts come to at most 799,600, far from the ceiling
    // that would cut one short.
    for (int i = 0; i < 400; ++i) {
        int before = g.coins();
        w.rastgele();
        int gift = g.coins() - before;
        ASSERT_GE(gift, 1000);
        ASSERT_LE(gift, 1999);
        seen.insert(gift);
    }
    // Even draws from 1000 amounts would give about 330 different ones in 400 tries, so 100 leaves
    // a wide margin against chance.
    EXPECT_GT(seen.size(), 100u) << "the amount is drawn anew each time";
}

TEST_F(Wallet, PlayAudioPlaysTheBuyClipForZeroAndTheErrorClipOtherwise) {
    T_Money& w = open(0);
    auto* source = g.component<tb::AudioSource>("/Wallet");
    ASSERT_EQ(w.audioSource.get(), source) << "found on the wallet's own object";
    // Zero alone selects the buy clip; negative numbers count as errors too.
    for (int id : {0, 1, 2, -1}) {
        SCOPED_TRACE(id);
        g.call(w, "PlayAudio", Garage::num(id));
        // Stops the test before back() is called on an empty list, which is undefined.
        ASSERT_FALSE(source->oneShots().empty());
        EXPECT_EQ(source->oneShots().back().clip->name, id == 0 ? "buy" : "error");
    }
    EXPECT_EQ(source->oneShots().size(), 4u) << "one-shots overlap instead of cutting each other";
}

TEST_F(Wallet, InstanceIsTheLatestWalletAndEmptyOnceItsSceneIsGone) {
    T_Money& first = open(0);
    EXPECT_EQ(T_Money::instance.get(), &first);
    // Loading again destroys the first wallet, so "first" must not be used from here on. The old
    // wallet's removal must not clear the instance that the new one has set.
    T_Money& second = open(0);
    EXPECT_EQ(T_Money::instance.get(), &second);
    g.loadText("Empty", scene(R"({"name": "Nothing"})"));
    EXPECT_EQ(T_Money::instance.get(), nullptr);
}

TEST_F(Wallet, ButtonBoundToAGrantPaysIt) {
    open(10);
    // Goes through the button's binding in the scene instead of calling the method: 10 plus 50,000
    // is 50,010.
    ASSERT_TRUE(g.press("/Canvas/Elli"));
    EXPECT_EQ(g.coins(), 50010);
}

}  // namespace
}  // namespace garagetest
