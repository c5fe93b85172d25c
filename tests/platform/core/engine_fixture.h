#pragma once
// A real engine, headless, with a scene loader that builds small scenes in code and a journal
// that probes write into.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/memory_store.h"
#include "platform/core/probe.h"

namespace tb::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        // Physics steps are off unless a test turns them on, so journals show only what a test is about.
        engine.setFixedDeltaTime(0);
        engine.setSceneLoader([this](const std::string& name, Scene& into, std::string& error) {
            auto it = scenes.find(name);
            if (it == scenes.end()) {
                error = "no such scene";
                return false;
            }
            it->second(into);
            return true;
        });
    }

    static constexpr double kFrame = 1.0 / 60;
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    Journal take() { return std::exchange(journal, {}); }
    Probe& probe(GameObject& o, std::string label) {
        return o.addComponent<Probe>(std::move(label), journal);
    }
    int errorLines() {
        int n = 0;
        for (const LogLine& l : engine.log().lines()) n += l.level == LogLevel::Error;
        return n;
    }

    // Declared before the engine: probes still write here while the engine tears scenes down.
    Journal journal;
    std::map<std::string, std::function<void(Scene&)>> scenes;
    MemoryStore store;
    Engine engine{store};
};

}  // namespace tb::test
