#pragma once
// Headless physics scenes: the real engine, real Bullet, frames of 1/60 s.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register.h"
#include "platform/physics/rigidbody.h"
#include "support/game_test.h"

namespace tbtest {

// Writes down every physics report its object receives.
class Recorder : public tb::Component {
public:
    struct Event {
        std::string kind;      // "enter", "stay", "exit", "hit"
        std::string otherTag;  // the other collider's object's tag
        std::string otherName;
        long long step = 0;
        float speed = 0;  // hits: length of the relative velocity
        std::string bodyName;
    };
    std::vector<Event> events;

    int count(const std::string& kind, const std::string& tag = "") const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind && (tag.empty() || e.otherTag == tag);
        return n;
    }
    void onTriggerEnter(tb::Component& other) override { add("enter", other); }
    void onTriggerStay(tb::Component& other) override { add("stay", other); }
    void onTriggerExit(tb::Component& other) override { add("exit", other); }
    void onCollisionEnter(const tb::Collision& c) override {
        Event e{"hit",
                c.gameObject ? c.gameObject->tag() : "",
                c.gameObject ? c.gameObject->name() : "",
                step(),
                c.relativeVelocity.length(),
                c.body ? c.body->name() : ""};
        events.push_back(e);
    }

private:
    long long step() { return engine().service<tb::PhysicsWorld>().stepCount(); }
    void add(const char* kind, tb::Component& other) {
        events.push_back({kind, other.gameObject().tag(), other.gameObject().name(), step(), 0, ""});
    }
};

inline void registerPhysicsTest(tb::Registry& r) {
    tb::registerPhysics(r);
    r.add<Recorder>();
}

// A scene file of this directory's fixtures, as text.
inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TB_TEST_DIR) + "/fixtures/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A flat static ground whose top is at y = 0.
inline std::string groundObject(float half = 50) {
    return R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [)" +
           std::to_string(2 * half) + ", 1, " + std::to_string(2 * half) + "]}]}";
}

}  // namespace tbtest
