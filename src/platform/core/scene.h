#pragma once
// A loaded scene: a named set of root objects. The engine holds the active scene and a second,
// persistent one for objects that survive loads.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/game_object.h"

namespace tb {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }
    // Objects of a scene take part in frames only once the scene is live.
    bool live() const { return live_; }
    void setLive();

    // A new object under `parent` (the root when null), active at once when its place is.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // The object at "/A/B/C" or "A/B/C" from the roots, or null.
    GameObject* findPath(std::string_view path) const;
    template <class F>
    void forEachObject(F&& f, bool includeInactive = true) const {
        for (const auto& r : roots_) visit(*r, f, includeInactive);
    }

    // The sky drawn behind everything; a component may replace it until the next load.
    std::shared_ptr<Material> skybox;

    // Engine internals.
    void adoptRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> releaseRoot(GameObject& root);
    void destroyAllNow();

private:
    template <class F>
    static void visit(GameObject& o, F& f, bool includeInactive) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        f(o);
        for (size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i], f, includeInactive);
    }
    Engine* engine_;
    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace tb
