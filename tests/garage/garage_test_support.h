#pragma once
// A headless game with the garage's components, its sound clips, and a wallet scene to build on.
#include <climits>
#include <string>

#include "garage/T_Money.h"
#include "garage/balance_text.h"
#include "garage/register.h"
#include "platform/builtin/audio_source.h"
#include "platform/scenes/field_value.h"
#include "state/keys.h"
#include "support/game_test.h"

namespace garagetest {

class Garage : public tbtest::GameTest {
public:
    // `more` registers further component types (physics, the vehicle package) for scenes that use them.
    template <class... More>
    explicit Garage(More... more) : tbtest::GameTest(game::registerGarage, more...) {
        for (const char* clip : {"buy", "error", "cash", "toll"}) engine.clips().getOrCreate(clip);
    }

    int coins() { return state::get(store, state::kCoins); }
    void setCoins(int value) { state::set(store, state::kCoins, value); }

    // Calls an operation the way a scene's button does: by its registered name.
    void call(tb::Component& c, const std::string& op, tb::FieldValue arg = {}) {
        const tb::ComponentInfo* info = registry.find(c.typeName());
        ASSERT_NE(info, nullptr) << c.typeName();
        const tb::OpInfo* o = info->findOp(op);
        ASSERT_NE(o, nullptr) << c.typeName() << "." << op;
        o->call(c, arg);
    }
    static tb::FieldValue num(int v) { return tb::FieldValue::fromNumber(v, true); }
    static tb::FieldValue flag(bool v) { return tb::FieldValue::fromBool(v); }

    // One frame in which `key` goes down (and stays held until released).
    void frameWithKey(tb::Key key) {
        engine.input().beginFrame();
        engine.input().setKey(key, true);
        engine.frame(1.0 / 60);
        engine.input().beginFrame();
        engine.input().setKey(key, false);
    }

    std::string text(const std::string& path) {
        auto* t = component<tb::Text>(path);
        return t ? t->text : "<no text at " + path + ">";
    }
    bool active(const std::string& path) {
        tb::GameObject* o = engine.activeScene().findPath(path);
        EXPECT_NE(o, nullptr) << "no object at " << path;
        return o && o->activeSelf();
    }
    void setActive(const std::string& path, bool on) {
        tb::GameObject* o = engine.activeScene().findPath(path);
        ASSERT_NE(o, nullptr) << "no object at " << path;
        o->setActive(on);
    }
    int logCount(const std::string& text) { return engine.log().count(text); }
};

// The customisation screen of tests/content/scenes/garage_customize.json: wallet, item shop, the seven
// selections, paint shop and wheel paint, and trucks 0 (shown), 1 and 2 of the same model.
inline constexpr const char* kGarageScene = "garage_customize";

// Opens the customisation screen on truck `truck` with `coins` coins: the other trucks are
// hidden before anything starts, as the showroom shows one truck at a time.
inline void openGarage(Garage& g, int coins, int truck = 0) {
    g.setCoins(coins);
    g.load(kGarageScene);
    for (int k = 0; k < 3; ++k) g.setActive("/Truck" + std::to_string(k), k == truck);
    g.frames(1);
    EXPECT_EQ(g.errorCount(), 0) << g.lastError();
}

// The wallet as a scene holds it: label, offer window, the two purchase sounds.
inline const char* kWalletObjects = R"(
    {"name": "Canvas", "children": [
        {"name": "Balance", "components": [{"type": "Text"}]},
        {"name": "Offer", "active": false},
        {"name": "Elli", "components": [{"type": "Button",
            "onClick": [{"target": "/Wallet", "component": "T_Money", "op": "elli"}]}]}
    ]},
    {"name": "Wallet", "components": [
        {"type": "AudioSource"},
        {"type": "T_Money", "totalMoneyKey": "Coins", "totalMoneyText": "/Canvas/Balance",
         "showOfferWindow": "/Canvas/Offer", "buyClip": "buy", "errorClip": "error"}
    ]})";

inline std::string scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

}  // namespace garagetest
