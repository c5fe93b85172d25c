#pragma once
// The base of every component, the engine's and the game's. The hooks are called by the engine
// at the moments of the frame written down in engine.cpp:
//   awake            once, when the object is first active in the hierarchy (enabled or not)
//   onEnable/Disable when the component becomes active and enabled, or stops being so
//   start            once, right before the first update, and only once enabled
//   fixedUpdate      every physics step; update / lateUpdate every frame
//   onTrigger*, onCollisionEnter   after the physics step that found them
//   onApplicationPause, onDestroy
// A hook that throws is logged in one line and the frame goes on.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/frame_hooks.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/core/time.h"

namespace tb {

class Engine;
class Scene;
class Log;
class Input;
class Random;
class PreferenceStore;
class Prefab;

// What a body hit, reported once per new touching pair.
struct Collision {
    GameObject* gameObject = nullptr;  // the other collider's object
    Component* collider = nullptr;     // the other collider
    GameObject* body = nullptr;        // the object of the other rigid body, when it has one
    Vec3 relativeVelocity{};
    Vec3 point{};
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    const std::string& name() const { return object_->name(); }
    const std::string& tag() const { return object_->tag(); }
    bool compareTag(std::string_view t) const { return object_->compareTag(t); }
    Scene& scene() const { return object_->scene(); }
    Engine& engine() const;
    const std::string& typeName() const { return typeName_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && objectActive_ && !destroyed_; }

    // Engine services, reached through the component so that two engines can run side by side.
    Log& log() const;
    Input& input() const;
    const Time& time() const { return object_->clock(); }
    Random& random() const;
    PreferenceStore& prefs() const;

    // Timed sequences owned by this component.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();
    bool isSequenceRunning(SequenceHandle handle) const;

    // Lookups.
    template <class T>
    T* getComponent() const { return object_->getComponent<T>(); }
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        return object_->getComponentInParent<T>(includeInactive);
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return object_->getComponentInChildren<T>(includeInactive);
    }

    // Hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Component& /*other*/) {}
    virtual void onTriggerStay(Component& /*other*/) {}
    virtual void onTriggerExit(Component& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    // Pointer press, drag and release on this object's UI widget (reference-canvas pixels).
    virtual void onPointerDown(Vec2 /*position*/) {}
    virtual void onDrag(Vec2 /*position*/) {}
    virtual void onPointerUp(Vec2 /*position*/) {}
    virtual void onDestroy() {}

    // Engine internals.
    void bind(GameObject& object, std::string typeName) {
        object_ = &object;
        typeName_ = std::move(typeName);
        objectActive_ = object.activeInHierarchy();
    }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }
    void markAwoken() { awoken_ = true; }
    void markStarted() { started_ = true; }
    void markDestroyed() { destroyed_ = true; }
    bool enableNotified = false;  // onEnable ran and onDisable has not
    bool startQueued = false;
    size_t startIndex = SIZE_MAX;  // place in the engine's queue of starts, while queued
    size_t liveIndex = SIZE_MAX;  // place in the engine's list of awoken components
    // The frame hooks its type overrides (every one, unless the type was known where it was made),
    // and its place in the engine's list of each.
    uint8_t frameHooks = kEveryFrameHook;
    size_t hookIndex[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};

private:
    friend class GameObject;
    GameObject* object_ = nullptr;
    std::string typeName_;
    // The object's activeInHierarchy, kept by the object: the frame's walks ask every ticking
    // component, and this spares each of them a look at its object.
    bool objectActive_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace tb
