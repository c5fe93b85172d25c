#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace tb {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), engine_(&scene.engine()), clock_(&engine_->time()), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then our components, while the engine and this object still stand.
    children_.clear();
    components_.clear();
}

bool GameObject::isGone(const Component& c) { return c.destroyed(); }

std::string GameObject::path() const {
    std::string p;
    for (const GameObject* o = this; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    std::vector<Ref<GameObject>> changed;
    collectActivityChanges(changed);
    runActivityHooks(changed);
}

void GameObject::collectActivityChanges(std::vector<Ref<GameObject>>& changed) {
    bool now = activeSelf_ && !destroyPending_ && (parent_ ? parent_->activeInHierarchy_ : scene_->live());
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        for (auto& c : components_) c->objectActive_ = now;
        changed.emplace_back(this);
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->collectActivityChanges(changed);
}

void GameObject::runActivityHooks(const std::vector<Ref<GameObject>>& changed) {
    // The whole tree is marked first and woken after, so that an awake looking up another
    // object of the same tree (or scene) finds it active, wherever it stands in the list.
    for (const auto& ref : changed) {
        GameObject* o = ref.get();
        if (!o) continue;
        bool now = o->activeInHierarchy_;
        Engine& e = o->engine();
        // Index loops: a hook may add components or children while we walk.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (o->activeInHierarchy_ != now) break;  // a hook flipped it again; that call did the rest
            Component& c = *o->components_[i];
            if (c.destroyed()) continue;
            if (now)
                e.componentActivated(c);
            else
                e.componentDeactivated(c);
        }
    }
}

void GameObject::attach(std::unique_ptr<Component> c, const std::string& typeName) {
    c->bind(*this, typeName);
    components_.push_back(std::move(c));
    if (activeInHierarchy_) engine().componentActivated(*components_.back());
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroyed() && c->typeName() == typeName) return c.get();
    return nullptr;
}

void GameObject::sendMessage(std::string_view message) {
    Engine& e = engine();
    if (!e.messageHandler) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed()) continue;
        e.guard(c, "message", [&] { e.messageHandler(c, message); });
    }
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) throw ScriptError("cannot parent " + path() + " under its own child");
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    std::unique_ptr<GameObject> self = parent_ ? parent_->detachChild(*this) : scene_->releaseRoot(*this);
    if (newParent)
        newParent->attachChild(std::move(self));
    else
        scene_->adoptRoot(std::move(self));
    if (keepWorldPose) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    refreshActiveInHierarchy();
}

void GameObject::attachChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->moveToScene(*scene_);
    children_.push_back(std::move(child));
}

void GameObject::moveToScene(Scene& scene) {
    // Parenting across scenes moves the whole subtree: an object left naming the old scene would
    // be unparented into it, or into freed memory once that scene is unloaded.
    scene_ = &scene;
    engine_ = &scene.engine();
    clock_ = &engine_->time();
    for (auto& k : children_) k->moveToScene(scene);
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void GameObject::removeComponentNow(Component& c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it != components_.end()) components_.erase(it);
}

}  // namespace tb
