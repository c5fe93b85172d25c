#pragma once
// A template object tree that can be instantiated many times (a truck, a trailer, a cargo piece).
// The scene-file library implements it; the engine only needs to build one.
#include <string>

namespace tb {

class GameObject;
class Scene;

class Prefab {
public:
    virtual ~Prefab() = default;
    virtual const std::string& name() const = 0;
    // Builds a copy under `parent` (the scene's root when null). The root comes back inactive so
    // that the caller can place it before its components wake; `activeInTemplate` says whether it
    // should then be activated.
    virtual GameObject& build(Scene& scene, GameObject* parent, bool& activeInTemplate) const = 0;
};

}  // namespace tb
