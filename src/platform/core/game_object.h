#pragma once
// A node of the scene graph: name, tag, its own active flag, children, a Transform and the
// components it owns. Whether it takes part in the frame is activeInHierarchy: its own flag and
// every parent's.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/frame_hooks.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/type_name.h"

namespace tb {

class Component;
class Scene;
class Engine;
struct Time;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs creation hooks of components that never ran them and stops the timed
    // sequences of everything that goes inactive.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under another parent (null: the scene's root), keeping its world pose.
    void setParent(GameObject* newParent, bool keepWorldPose = true);
    Scene& scene() const { return *scene_; }
    // Read by every component on every tick: kept here rather than found through the scene.
    Engine& engine() const { return *engine_; }
    const Time& clock() const { return *clock_; }  // the engine's time()
    // "/Root/Child/Leaf", for logs and error messages.
    std::string path() const;

    bool isDestroyPending() const { return destroyPending_; }

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    Component& addComponent(std::unique_ptr<Component> c, const std::string& typeName) {
        Component& ref = *c;
        attach(std::move(c), typeName);
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(*c)) return t;
        return nullptr;
    }
    Component* getComponent(std::string_view typeName) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    // Inactive objects on the way up are passed over unless asked for.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy_)
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Calls the operation named `message` on every component of this object that has one.
    // None accepting is not an error.
    void sendMessage(std::string_view message);

    // Engine internals.
    // Room for what a loader is about to add, so that the lists grow once.
    void reserveChildren(size_t n) { children_.reserve(children_.size() + n); }
    void reserveComponents(size_t n) { components_.reserve(components_.size() + n); }
    void attachChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> detachChild(GameObject& child);
    void markDestroyPending() { destroyPending_ = true; }
    void refreshActiveInHierarchy();
    // The two halves of it: mark every object whose activity changed, then run their hooks.
    void collectActivityChanges(std::vector<Ref<GameObject>>& changed);
    static void runActivityHooks(const std::vector<Ref<GameObject>>& changed);
    void removeComponentNow(Component& c);
    void destroyComponentsNow();

private:
    friend class Scene;
    static bool isGone(const Component& c);
    void attach(std::unique_ptr<Component> c, const std::string& typeName);
    void moveToScene(Scene& scene);

    Scene* scene_;
    Engine* engine_;  // the scene's; objects move only between scenes of one engine
    const Time* clock_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tb

#include "platform/core/component.h"

namespace tb {

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->frameHooks = frameHooksOf<T>();
    T& ref = *c;
    attach(std::move(c), typeNameOf<T>());
    return ref;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& kid : children_)
        if (T* t = kid->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(*c)) out.push_back(t);
    for (const auto& kid : children_) kid->getComponentsInChildren<T>(out, includeInactive);
}

}  // namespace tb
