#pragma once
// The engine: clocks, the frame loop, the loaded scenes, deferred destruction, timed sequences
// and the services that the rest of the platform plugs in (physics, ads, the renderer).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/app_services.h"
#include "platform/core/assets.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/sequence.h"
#include "platform/core/time.h"

namespace tb {

class Prefab;

// A part of the platform that takes part in the frame. Services are created on first use, one
// per engine, and see the frame at the points named here.
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void fixedStep(double /*dt*/) {}     // after the components' fixedUpdate
    virtual void uiPhase() {}                     // before the UI events of the frame
    virtual void render() {}                      // after the late ticks
    virtual void sceneUnloading(Scene& /*scene*/) {}
    virtual void applicationPause(bool /*paused*/) {}
};

// Fills an empty scene from its source; returns false with a message when it cannot.
using SceneLoader = std::function<bool(const std::string& name, Scene& into, std::string& error)>;

class Engine {
public:
    explicit Engine(PreferenceStore& store);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    Input& input() { return input_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    PreferenceStore& prefs() { return *store_; }
    AppServices& app() { return app_; }
    SequenceScheduler& sequences() { return sequences_; }
    AssetLibrary<Material>& materials() { return materials_; }
    AssetLibrary<AudioClip>& clips() { return clips_; }

    void setTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    double timeScale() const { return time_.timeScale; }
    void setFixedDeltaTime(double dt) { time_.fixedDeltaTime = dt; }
    // Sets the clocks as another run had them (a replay starts where its recording did).
    void restoreClock(double gameTime, double realTime, long long frameCount, double fixedAccumulator) {
        time_.time = gameTime;
        time_.realtime = realTime;
        time_.frameCount = frameCount;
        accumulator_ = fixedAccumulator;
    }
    // Game time not yet stepped by the fixed step.
    double fixedAccumulator() const { return accumulator_; }

    // Runs one frame of `dt` real seconds. The host fills input() before.
    void frame(double dt);

    // Scenes.
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    const std::string& activeSceneName() const { return active_->name(); }
    void setSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
    // Loads take effect at the end of the frame; the last request of a frame wins.
    void loadScene(const std::string& name);
    void reloadActiveScene() { loadScene(active_->name()); }
    bool loadPending() const { return !pendingLoad_.empty(); }
    const std::string& pendingLoad() const { return pendingLoad_; }
    // Loads at once (start-up, tests). False, with the reason logged, when the scene is missing.
    bool loadSceneNow(const std::string& name);
    // Moves an object (its root) to the persistent scene, where it survives loads.
    void keepAcrossLoads(GameObject& object);

    GameObject& createObject(std::string name, GameObject* parent = nullptr) {
        return active_->createObject(std::move(name), parent);
    }
    GameObject& instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    GameObject& instantiate(const Prefab& prefab, GameObject* parent = nullptr);

    // Deferred destruction: takes effect at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);

    // Lookups over every loaded scene (the active one first); inactive objects are skipped
    // unless asked for.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        // Components of objects that were never active have not woken and are not in live_.
        if (includeInactive) {
            for (Scene* s : {active_.get(), persistent_.get()})
                for (const auto& root : s->roots())
                    if (T* t = root->template getComponentInChildren<T>(true)) return t;
            return nullptr;
        }
        for (Component* c : live_)
            if (c && !c->destroyed() && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if (includeInactive) {
            for (Scene* s : {active_.get(), persistent_.get()})
                for (const auto& root : s->roots()) root->template getComponentsInChildren<T>(out, true);
            return out;
        }
        for (Component* c : live_)
            if (c && !c->destroyed() && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    // A UI event (button press, drag, edit) to run in this frame's UI phase.
    void postUiEvent(std::function<void()> event) { uiEvents_.push_back(std::move(event)); }
    // The application went to the background (true) or came back (false). Flushes the store.
    void setApplicationPaused(bool paused);

    // Messages by name: set by the component registry, which knows every component's operations.
    std::function<bool(Component&, std::string_view)> messageHandler;

    // Services.
    template <class T>
    T& service() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto created = std::make_unique<T>(*this);
        T& ref = *created;
        serviceOrder_.push_back(created.get());
        services_.emplace(typeid(T), std::move(created));
        return ref;
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Runs a hook of a component, logging what it throws in one line.
    template <class F>
    void guard(Component& c, const char* hook, F&& f) {
        guard(&c, hook, std::forward<F>(f));
    }
    // The same for work of no component (null), which is logged as the engine's.
    template <class F>
    void guard(Component* c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportError(c, hook, e.what());
        } catch (...) {
            reportError(c, hook, "unknown error");
        }
    }
    void reportError(Component* c, const char* where, const std::string& what);

    // Component bookkeeping, called by GameObject.
    void componentActivated(Component& c);
    void componentDeactivated(Component& c);
    void queueStart(Component& c);
    // Runs onDisable and onDestroy, stops its sequences and forgets it; the owner frees it.
    void componentDestroyed(Component& c);

    // Longest frame the loop accepts, so that a stall does not run a hundred physics steps.
    static constexpr double kMaxFrameTime = 0.25;
    static constexpr int kMaxFixedStepsPerFrame = 12;

private:
    void runStarts();
    void runFixedSteps();
    void runUiEvents();
    template <class F>
    void forEachTicking(int hook, const char* name, F&& f);
    void flushDestroyQueue();
    void compactLive();
    void performPendingLoad();
    bool swapInScene(const std::string& name);
    void unload(Scene& scene);
    void destroyObjectNow(GameObject& object);

    PreferenceStore* store_;
    Log log_;
    Input input_;
    Time time_;
    Random random_;
    AppServices app_;
    SequenceScheduler sequences_;
    AssetLibrary<Material> materials_;
    AssetLibrary<AudioClip> clips_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> serviceOrder_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    SceneLoader loader_;
    std::string pendingLoad_;
    double accumulator_ = 0;

    std::vector<Component*> live_;  // every awoken component, in creation order; null once gone
    size_t liveHoles_ = 0;
    // For fixedUpdate, update and lateUpdate: the awoken components that override it, in the
    // same order as live_; null once gone, compacted with it.
    std::vector<Component*> ticking_[3];
    std::vector<Component*> pendingStart_, startScratch_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::function<void()>> uiEvents_, uiScratch_;
};

inline Engine& Component::engine() const { return object_->engine(); }

}  // namespace tb
