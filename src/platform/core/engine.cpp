#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/prefab.h"

namespace tb {

namespace {

// Places in Engine::ticking_, in the order of the FrameHook bits.
constexpr int kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2;
static_assert(kFixedUpdateHook == 1 << kFixedUpdate && kUpdateHook == 1 << kUpdate &&
              kLateUpdateHook == 1 << kLateUpdate);

// The first active object, in the loaded scene before the kept one, that matches.
template <class P>
GameObject* firstActive(const Scene& active, const Scene& persistent, P&& matches) {
    GameObject* found = nullptr;
    for (const Scene* s : {&active, &persistent}) {
        s->forEachObject([&](GameObject& o) { if (!found && matches(o)) found = &o; }, false);
        if (found) return found;
    }
    return nullptr;
}

}  // namespace

Engine::Engine(PreferenceStore& store)
    : store_(&store),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(*this, "")) {
    persistent_->setLive();
    active_->setLive();
    input_.bindings().load(store);
    live_.reserve(1024);
    for (auto& list : ticking_) list.reserve(256);
    pendingStart_.reserve(256);
    startScratch_.reserve(256);
    sequences_.onError = [this](Component* c, std::exception_ptr error) {
        guard(c, "sequence", [&] { std::rethrow_exception(error); });
    };
}

Engine::~Engine() {
    // Scenes go first, while the scheduler, the services and the log they use still stand.
    if (active_) unload(*active_);
    if (persistent_) unload(*persistent_);
    active_.reset();
    persistent_.reset();
    sequences_.stopEverything();
    services_.clear();
}

void Engine::reportError(Component* c, const char* where, const std::string& what) {
    std::string who = c ? c->typeName() + " on " + c->gameObject().path() : std::string("engine");
    log_.error(who + " (" + where + "): " + what);
}

// ---------------------------------------------------------------------------------------------
// One frame, in this order:
//   1. input            the host filled input() before calling frame(); the bindings turn it
//                       into this frame's actions and axes
//   2. start            before-first-frame calls of components that have not started
//   3. fixed steps      0..n steps of the fixed step, scaled by the time scale; each runs the
//                       components' fixedUpdate, then the services' step (physics), whose trigger
//                       and collision reports follow that step
//   4. UI events        services' UI phase (the ads SDK's events and executor), then button
//                       presses, drags and edits posted by the host
//   5. update           per-frame ticks
//   6. sequences        timed sequences whose wait is over, and those waiting one frame
//   7. late update
//   8. render           windowed only
//   9. end of frame     sequences waiting for the end of the frame
//  10. destruction      objects and components destroyed during the frame
//  11. scene load       a load or reload requested during the frame
// ---------------------------------------------------------------------------------------------
void Engine::frame(double dt) {
    if (!(dt >= 0)) dt = 0;  // NaN too
    dt = std::min(dt, kMaxFrameTime);
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtime += dt;
    ++time_.frameCount;
    sequences_.beginFrame(time_.time, time_.realtime);

    input_.resolve(dt);
    runStarts();
    runFixedSteps();
    runUiEvents();
    forEachTicking(kUpdate, "update", [](Component& c) { c.update(); });
    sequences_.resumeDue(time_.time, time_.realtime);
    forEachTicking(kLateUpdate, "lateUpdate", [](Component& c) { c.lateUpdate(); });
    for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->render();
    sequences_.resumeEndOfFrame();
    flushDestroyQueue();
    performPendingLoad();
    compactLive();
    input_.endOfFrame();
}

template <class F>
void Engine::forEachTicking(int hook, const char* name, F&& f) {
    // Components added during the walk have not started; they tick from the next frame.
    const std::vector<Component*>& list = ticking_[hook];
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started() || !c->isActiveAndEnabled()) continue;
        guard(c, name, [&] { f(*c); });
    }
}

void Engine::runStarts() {
    startScratch_.clear();
    startScratch_.swap(pendingStart_);
    for (Component* c : startScratch_) {
        if (!c) continue;  // destroyed while it waited
        c->startQueued = false;
        if (c->started() || c->destroyed() || !c->isActiveAndEnabled()) continue;
        c->markStarted();
        guard(*c, "start", [&] { c->start(); });
    }
    startScratch_.clear();
}

void Engine::runFixedSteps() {
    accumulator_ += time_.deltaTime;
    int steps = 0;
    const double step = time_.fixedDeltaTime;
    double frameDelta = time_.deltaTime;
    while (step > 0 && accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        if (++steps > kMaxFixedStepsPerFrame) {
            accumulator_ = 0;  // too far behind: drop the rest rather than spiral
            break;
        }
        time_.inFixedStep = true;
        time_.deltaTime = step;
        forEachTicking(kFixedUpdate, "fixedUpdate", [](Component& c) { c.fixedUpdate(); });
        for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->fixedStep(step);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void Engine::runUiEvents() {
    for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->uiPhase();
    uiScratch_.clear();
    uiScratch_.swap(uiEvents_);
    for (auto& event : uiScratch_) guard(nullptr, "UI event", event);
    uiScratch_.clear();
}

void Engine::componentActivated(Component& c) {
    if (!c.awoken()) {
        c.markAwoken();
        c.liveIndex = live_.size();
        live_.push_back(&c);
        for (int hook = 0; hook < 3; ++hook)
            if (c.frameHooks & (1 << hook)) {
                c.hookIndex[hook] = ticking_[hook].size();
                ticking_[hook].push_back(&c);
            }
        guard(c, "awake", [&] { c.awake(); });
        if (c.destroyed() || !c.gameObject().activeInHierarchy()) return;
    }
    if (c.enabled() && !c.enableNotified) {
        c.enableNotified = true;
        guard(c, "onEnable", [&] { c.onEnable(); });
    }
    queueStart(c);
}

void Engine::componentDeactivated(Component& c) {
    sequences_.stopAll(&c);
    if (c.enableNotified) {
        c.enableNotified = false;
        guard(c, "onDisable", [&] { c.onDisable(); });
    }
}

void Engine::queueStart(Component& c) {
    if (c.started() || c.startQueued || c.destroyed()) return;
    c.startQueued = true;
    c.startIndex = pendingStart_.size();
    pendingStart_.push_back(&c);
}

void Engine::componentDestroyed(Component& c) {
    if (c.destroyed()) return;
    componentDeactivated(c);
    c.markDestroyed();
    if (c.awoken()) guard(c, "onDestroy", [&] { c.onDestroy(); });
    sequences_.stopAll(&c);
    if (c.liveIndex < live_.size() && live_[c.liveIndex] == &c) {
        live_[c.liveIndex] = nullptr;
        ++liveHoles_;
    }
    for (int hook = 0; hook < 3; ++hook) {
        std::vector<Component*>& list = ticking_[hook];
        size_t at = c.hookIndex[hook];
        if (at < list.size() && list[at] == &c) list[at] = nullptr;
    }
    if (c.startQueued) {
        // Still queued, or in the batch of starts running now (a scene loaded from a start).
        for (std::vector<Component*>* queue : {&pendingStart_, &startScratch_}) {
            size_t at = c.startIndex;
            if (at < queue->size() && (*queue)[at] == &c) (*queue)[at] = nullptr;
        }
        c.startQueued = false;
    }
}

void Engine::compactLive() {
    if (liveHoles_ == 0) return;
    size_t out = 0;
    for (Component* c : live_)
        if (c) {
            c->liveIndex = out;
            live_[out++] = c;
        }
    live_.resize(out);
    // Every component of a hook list is in live_, so a list has holes only when live_ had.
    for (int hook = 0; hook < 3; ++hook) {
        std::vector<Component*>& list = ticking_[hook];
        out = 0;
        for (Component* c : list)
            if (c) {
                c->hookIndex[hook] = out;
                list[out++] = c;
            }
        list.resize(out);
    }
    liveHoles_ = 0;
}

void Engine::destroy(GameObject& object) {
    if (object.isDestroyPending()) return;
    object.markDestroyPending();
    destroyObjects_.emplace_back(&object);
}

void Engine::destroy(Component& component) { destroyComponents_.emplace_back(&component); }

void Engine::destroyObjectNow(GameObject& object) {
    // Children first, so that a parent's onDestroy still finds nothing half-dead above it.
    for (size_t i = object.children().size(); i-- > 0;) destroyObjectNow(*object.children()[i]);
    for (size_t i = 0; i < object.components().size(); ++i) componentDestroyed(*object.components()[i]);
}

void Engine::flushDestroyQueue() {
    // Hooks run during destruction may destroy more; loop until quiet.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : comps)
            if (Component* c = ref.get()) {
                componentDestroyed(*c);
                c->gameObject().removeComponentNow(*c);
            }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objs)
            if (GameObject* o = ref.get()) {
                destroyObjectNow(*o);
                if (GameObject* p = o->parent())
                    p->detachChild(*o).reset();
                else
                    o->scene().releaseRoot(*o).reset();
            }
    }
}

void Engine::loadScene(const std::string& name) { pendingLoad_ = name; }

void Engine::performPendingLoad() {
    if (pendingLoad_.empty()) return;
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    swapInScene(name);
}

bool Engine::loadSceneNow(const std::string& name) { return swapInScene(name); }

bool Engine::swapInScene(const std::string& name) {
    auto next = std::make_unique<Scene>(*this, name);
    std::string error;
    if (!loader_) error = "no scene loader";
    bool ok = loader_ && loader_(name, *next, error);
    if (!ok) {
        log_.error("cannot load scene \"" + name + "\": " + error);
        return false;
    }
    unload(*active_);
    active_ = std::move(next);
    flushDestroyQueue();
    compactLive();
    active_->setLive();
    return true;
}

void Engine::unload(Scene& scene) {
    for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->sceneUnloading(scene);
    scene.destroyAllNow();
    compactLive();
}

void Engine::keepAcrossLoads(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (&root.scene() == persistent_.get()) return;
    auto owned = root.scene().releaseRoot(root);
    if (owned) persistent_->adoptRoot(std::move(owned));
}

GameObject& Engine::instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
    bool activeInTemplate = true;
    GameObject& root = prefab.build(*active_, parent, activeInTemplate);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    root.setActive(activeInTemplate);
    return root;
}

GameObject& Engine::instantiate(const Prefab& prefab, GameObject* parent) {
    bool activeInTemplate = true;
    GameObject& root = prefab.build(*active_, parent, activeInTemplate);
    root.setActive(activeInTemplate);
    return root;
}

GameObject* Engine::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        for (Scene* s : {active_.get(), persistent_.get()})
            if (GameObject* o = s->findPath(nameOrPath); o && o->activeInHierarchy()) return o;
        return nullptr;
    }
    return firstActive(*active_, *persistent_, [&](const GameObject& o) { return o.name() == nameOrPath; });
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    return firstActive(*active_, *persistent_, [&](const GameObject& o) { return o.tag() == tag; });
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (Scene* s : {active_.get(), persistent_.get()})
        s->forEachObject([&](GameObject& o) { if (o.tag() == tag) out.push_back(&o); }, false);
    return out;
}

void Engine::setApplicationPaused(bool paused) {
    if (paused) store_->flushAndSync();
    for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->applicationPause(paused);
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live_[i]; c && c->isActiveAndEnabled())
            guard(*c, "onApplicationPause", [&] { c->onApplicationPause(paused); });
}

}  // namespace tb
