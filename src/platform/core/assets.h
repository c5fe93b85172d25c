#pragma once
// Shared assets. A material is named once and used by many renderers, so recolouring it
// recolours every user — the paint shop relies on that. Libraries live in the engine and outlast
// scene loads, as an engine's loaded assets do.
#include <map>
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace tb {

struct Material {
    std::string name;
    Color color = Color::white();
    std::string texture;  // content/textures/NAME.png, multiplying the colour; empty for plain colour
    Color emission{0, 0, 0, 1};
    float smoothness = 0.3f;
    float metallic = 0.0f;
    Vec2 textureOffset{};  // scrolls the texture, for moving backgrounds
};

struct AudioClip {
    std::string name;
    double length = 1.0;  // seconds; lets headless runs know when a one-shot ends
};

template <class T>
class AssetLibrary {
public:
    std::shared_ptr<T> find(const std::string& name) const {
        auto it = items_.find(name);
        return it == items_.end() ? nullptr : it->second;
    }
    std::shared_ptr<T> getOrCreate(const std::string& name) {
        auto& slot = items_[name];
        if (!slot) {
            slot = std::make_shared<T>();
            slot->name = name;
        }
        return slot;
    }
    void put(std::shared_ptr<T> item) { items_[item->name] = std::move(item); }
    const std::map<std::string, std::shared_ptr<T>>& all() const { return items_; }

private:
    std::map<std::string, std::shared_ptr<T>> items_;
};

}  // namespace tb
