#pragma once
// A headless engine with the level's components on the fixture level: a manager with all its
// panels, one bay with six sensors, two obstacles, a parked car, a wallet and the end menu.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "career/register.h"
#include "driving/register.h"
#include "garage/register.h"
#include "level/ParkingManager.h"
#include "level/register.h"
#include "platform/physics/register.h"
#include "support/game_test.h"

namespace leveltest {

// Removes the first occurrence of `part` from `text`.
inline void erase(std::string& text, const std::string& part) {
    size_t at = text.find(part);
    if (at == std::string::npos) throw std::runtime_error("the fixture has no " + part);
    text.erase(at, part.size());
}

inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TB_TEST_DIR) + "/fixtures/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Level {
public:
    // `edit` may change the fixture's text before it loads.
    explicit Level(const std::function<void(std::string&)>& edit = {}) {
        for (const char* clip : {"level_win", "level_lose", "level_alarm"})
            t.engine.clips().getOrCreate(clip);
        std::string text = fixture("level_fixture.json");
        if (edit) edit(text);
        t.loadText("level", text);
    }

    game::ParkingManager* manager() { return t.component<game::ParkingManager>("/Manager"); }
    bool active(const std::string& path) {
        tb::GameObject* o = t.engine.activeScene().findPath(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) { return t.component<tb::Text>(path)->text; }
    bool press(const std::string& path) { return t.press(path); }
    int storeInt(std::string_view key) { return t.store.getInt(key); }

    // The six flags as the sensors would leave them; `except` names one left clear.
    void park(bool on = true, int except = -1) {
        game::ParkingManager* m = manager();
        bool* flags[6] = {&m->t0, &m->t1, &m->t2, &m->t3, &m->tFront, &m->tBack};
        for (int i = 0; i < 6; ++i) *flags[i] = on && i != except;
    }
    // A collider as the physics step reports it: an object with its tag and one component.
    tb::Component& collider(const std::string& name, const std::string& tag) {
        tb::GameObject& o = t.engine.createObject(name);
        o.setTag(tag);
        return o.addComponent<tb::Canvas>();
    }
    // The component on `path` whose hooks a test calls as the physics step would: the first
    // on its object, the sensor's or obstacle's own.
    tb::Component& hooks(const std::string& path) {
        tb::GameObject* o = t.engine.activeScene().findPath(path);
        if (!o || o->components().empty()) throw std::runtime_error("no sensor or obstacle at " + path);
        return *o->components().front();
    }
    // A hit by `body` as the physics step reports it, the body's own object having touched.
    static tb::Collision hitBy(tb::GameObject& body) {
        tb::Collision c;
        c.body = c.gameObject = &body;
        return c;
    }
    tb::Collision truckHit() { return hitBy(*t.engine.activeScene().findPath("/Truck")); }
    // Frames until the finish panel shows, at most `limit` seconds; the game time it took.
    double secondsUntilFinish(double limit = 10) {
        double begin = t.engine.time().time;
        for (int i = 0; i < int(limit * 60) && !active("/Canvas/Finish"); ++i) t.frames(1);
        return t.engine.time().time - begin;
    }

    tbtest::GameTest t{tb::registerPhysics, game::registerGarage, game::registerLevel, game::registerCareer,
                       game::registerDriving};
};

}  // namespace leveltest
