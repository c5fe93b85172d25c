#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace tb {

Scene::~Scene() { destroyAllNow(); }

void Scene::setLive() {
    if (live_) return;
    live_ = true;
    // Every object of the scene is active before the first awake runs, so that lookups made
    // while waking find objects listed later in the file.
    std::vector<Ref<GameObject>> changed;
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->collectActivityChanges(changed);
    GameObject::runActivityHooks(changed);
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    if (parent)
        parent->attachChild(std::move(obj));
    else
        adoptRoot(std::move(obj));
    ref.refreshActiveInHierarchy();
    return ref;
}

GameObject* Scene::findPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view();
    for (const auto& r : roots_)
        if (r->name() == first) {
            if (rest.empty()) return r.get();
            if (Transform* t = r->transform().find(rest)) return &t->gameObject();
        }
    return nullptr;
}

void Scene::adoptRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    root->moveToScene(*this);
    roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::releaseRoot(GameObject& root) {
    // From the back: what goes is most often what came last.
    auto it = std::find_if(roots_.rbegin(), roots_.rend(), [&](auto& p) { return p.get() == &root; });
    if (it == roots_.rend()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(std::next(it).base());
    return out;
}

void Scene::destroyAllNow() {
    while (!roots_.empty()) {
        // Marked as the deferred destruction marks it, without a place in the queue: it goes now.
        roots_.back()->markDestroyPending();
        std::unique_ptr<GameObject> owned = std::move(roots_.back());
        roots_.pop_back();
        // Hooks run while the object still exists; then it is freed.
        struct Teardown {
            static void run(Engine& e, GameObject& o) {
                for (auto& k : o.children_) run(e, *k);
                for (auto& c : o.components_) e.componentDestroyed(*c);
            }
        };
        Teardown::run(*engine_, *owned);
        owned.reset();
    }
}

}  // namespace tb
