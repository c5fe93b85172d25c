#pragma once
// A headless engine for the level's scene helpers: the real engine, scene loader, Bullet and
// the vehicle package, on a store in memory or on an SQLite file (where "on disk" matters).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "level/register.h"
#include "platform/builtin/register.h"
#include "platform/builtin/ui_system.h"
#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/physics/register.h"
#include "platform/physics/rigidbody.h"
#include "platform/scenes/registry.h"
#include "platform/scenes/scene_files.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/sqlite_preference_store.h"
#include "platform/vehicle/register.h"

namespace helperstest {

inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TB_TEST_DIR) + "/fixtures/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Rig {
public:
    // On an in-memory store, or on the SQLite file at `path`.
    explicit Rig(const std::string& path = "")
        : store(makeStore(path)), engine(*store), files(registry, TB_CONTENT_DIR) {
        files.addContentDir(TB_TEST_CONTENT_DIR);
        tb::registerBuiltins(registry);
        tb::registerPhysics(registry);
        tb::registerVehicle(registry);
        game::registerLevel(registry);
        files.install(engine);
        engine.service<tb::UiSystem>();
        engine.setSceneLoader([this](const std::string& name, tb::Scene& into, std::string& error) {
            try {
                files.loadSceneText(text_, name + " (fixture)", into);
                return true;
            } catch (const std::exception& e) {
                error = e.what();
                return false;
            }
        });
    }

    // Loads the fixture file `name` as the scene "level".
    void load(const std::string& name) { loadText(fixture(name)); }
    void loadText(const std::string& text) {
        text_ = text;
        if (!engine.loadSceneNow("level")) ADD_FAILURE() << "the fixture did not load";
    }

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            engine.input().beginFrame();
            engine.frame(dt);
        }
    }
    void seconds(double s, double dt = 1.0 / 60) { frames(int(s / dt + 0.5), dt); }

    tb::GameObject& object(const std::string& path) {
        tb::GameObject* o = engine.activeScene().findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    bool press(const std::string& path) { return engine.service<tb::UiSystem>().press(path); }
    // Moves a body (and whatever is coupled to it) and lets a physics step see it there.
    void teleport(const std::string& path, tb::Vec3 position) {
        component<tb::Rigidbody>(path).teleport(position, tb::Quat::identity());
        frames(1);
    }
    int errors() const {
        int n = 0;
        for (const auto& l : const_cast<tb::Engine&>(engine).log().lines())
            n += l.level == tb::LogLevel::Error;
        return n;
    }
    int logCount(std::string_view line) { return engine.log().count(line); }

private:
    tb::Log storeLog_;
    std::string text_;

public:
    std::unique_ptr<tb::PreferenceStore> store;
    tb::Engine engine;
    tb::Registry registry;
    tb::SceneFiles files;

private:
    std::unique_ptr<tb::PreferenceStore> makeStore(const std::string& path) {
        if (path.empty()) return std::make_unique<tb::MemoryPreferenceStore>();
        return std::make_unique<tb::SqlitePreferenceStore>(path, storeLog_);
    }
};

// A folder of its own for each test that keeps a save on disk.
class OnDisk : public ::testing::Test {
protected:
    std::string dir = ::testing::TempDir() + "/level_helpers_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string path() const { return dir + "/prefs.sqlite"; }
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // What a fresh start of the game would read: the file as it is now.
    bool onDisk(std::string_view key, int& value) {
        tb::Log log;
        tb::SqlitePreferenceStore reader(path(), log);
        value = reader.getInt(key);
        return reader.hasKey(key);
    }
};

}  // namespace helperstest
