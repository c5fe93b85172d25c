#pragma once
// The career scenes on the real engine: the game's menu, showroom and level fixtures under
// content/scenes/career_*.json, or small scenes written in a test. Everything the game registers
// is there, as the truck templates carry physics, parts and the driving model.
#include <string>

#include "app/register_all.h"
#include "platform/builtin/widgets.h"
#include "state/keys.h"
#include "support/game_test.h"

namespace careertest {

class CareerTest : public tbtest::GameTest {
public:
    CareerTest() : tbtest::GameTest(game::registerAll) {}

    // An object's own active flag, whether or not its parents are active.
    bool activeSelf(const std::string& path) {
        tb::GameObject* o = engine.activeScene().findPath(path);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return o && o->activeSelf();
    }
    std::string text(const std::string& path) {
        tb::GameObject* o = engine.activeScene().findPath(path);
        tb::Text* t = o ? o->getComponent<tb::Text>() : nullptr;
        if (!t) ADD_FAILURE() << "no text at " << path;
        return t ? t->text : std::string();
    }
    int get(const state::IntKey& key) { return state::get(store, key); }
    void set(const state::IntKey& key, int value) { state::set(store, key, value); }
    void set(const state::FloatKey& key, float value) { state::set(store, key, value); }
    bool has(const state::IntKey& key) { return store.hasKey(key.text()); }

    // One frame with `key` going down in it.
    void keyFrame(tb::Key key) {
        engine.input().beginFrame();
        engine.input().setKey(key, true);
        engine.frame(1.0 / 60);
        engine.input().setKey(key, false);
    }
    // Presses a button and fails the test if it is not there to press.
    void click(const std::string& path) {
        if (!press(path)) ADD_FAILURE() << "cannot press " << path;
    }
};

}  // namespace careertest
