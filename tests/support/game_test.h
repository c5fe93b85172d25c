#pragma once
// A headless engine for tests: the real engine, scene loader, registry and built-in components
// on an in-memory store. Scenes come from content/, then tests/content/, or from JSON text
// given by the test.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/builtin/register.h"
#include "platform/builtin/ui_system.h"
#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/scenes/registry.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"

namespace tbtest {

class GameTest {
public:
    // `registerGame` adds the component types under test to the registry.
    template <class... Registrars>
    explicit GameTest(Registrars... registrars) : files(registry, TB_CONTENT_DIR) {
        files.addContentDir(TB_TEST_CONTENT_DIR);  // the scenes and prefabs only tests use
        tb::registerBuiltins(registry);
        (registrars(registry), ...);
        files.install(engine);
        engine.service<tb::UiSystem>();  // pointer events reach widgets from the first frame
        engine.setSceneLoader([this](const std::string& name, tb::Scene& into, std::string& error) {
            try {
                auto it = texts_.find(name);
                if (it != texts_.end())
                    files.loadSceneText(it->second, name + " (test scene)", into);
                else
                    files.loadScene(name, into);
                return true;
            } catch (const std::exception& e) {
                error = e.what();
                return false;
            }
        });
    }

    // Makes `name` load from this text from now on, and loads it at once.
    tb::Scene& loadText(const std::string& name, const std::string& text) {
        texts_[name] = text;
        if (!engine.loadSceneNow(name)) ADD_FAILURE() << lastError();
        return engine.activeScene();
    }
    void defineScene(const std::string& name, const std::string& text) { texts_[name] = text; }
    tb::Scene& load(const std::string& name) {
        if (!engine.loadSceneNow(name)) ADD_FAILURE() << lastError();
        return engine.activeScene();
    }

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            engine.input().beginFrame();
            engine.frame(dt);
        }
    }
    void seconds(double s, double dt = 1.0 / 60) { frames(int(s / dt + 0.5), dt); }

    tb::GameObject* find(const std::string& path) { return engine.find(path); }
    template <class T>
    T* component(const std::string& path) {
        tb::GameObject* o = engine.activeScene().findPath(path);
        if (!o) o = engine.persistentScene().findPath(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    bool press(const std::string& path) { return engine.service<tb::UiSystem>().press(path); }
    std::string lastError() const {
        for (auto it = engine_log().lines().rbegin(); it != engine_log().lines().rend(); ++it)
            if (it->level == tb::LogLevel::Error) return it->text;
        return "";
    }
    // Log lines that contain `part`.
    int logLinesWith(const std::string& part) const {
        int n = 0;
        for (const auto& l : engine_log().lines()) n += l.text.find(part) != std::string::npos;
        return n;
    }
    int errorCount() const {
        int n = 0;
        for (const auto& l : engine_log().lines()) n += l.level == tb::LogLevel::Error;
        return n;
    }

    tb::MemoryPreferenceStore store;
    tb::Engine engine{store};
    tb::Registry registry;
    tb::SceneFiles files;

private:
    const tb::Log& engine_log() const { return const_cast<tb::Engine&>(engine).log(); }
    std::map<std::string, std::string> texts_;
};

}  // namespace tbtest
