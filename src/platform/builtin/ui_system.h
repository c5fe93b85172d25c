#pragma once
// Routes the player's UI actions to the scene's widgets: presses of buttons, pointer press,
// drag and release on the topmost widget under the pointer, typing into input fields. The
// windowed game and the headless runner both go through here, in the frame's UI phase.
#include <string>

#include "platform/core/engine.h"
#include "platform/builtin/widgets.h"

namespace tb {

class UiSystem : public EngineService {
public:
    explicit UiSystem(Engine& engine) : engine_(&engine) {}

    // The active widget of this type on the object at `path`, or null.
    template <class W>
    W* widgetAt(const std::string& path) const {
        GameObject* o = engine_->find(path);
        return o ? o->getComponent<W>() : nullptr;
    }
    // Clicks the button at `path` if it is active and interactable. False when it is not there.
    bool press(const std::string& path);
    bool type(const std::string& path, const std::string& text);

    // Pointer events on the topmost active widget under the pointer; a drag and the release go
    // to the widget that took the press, as the player's finger stays on it.
    void pointer(PointerPhase phase, Vec2 position);
    void uiPhase() override;

private:
    Widget* topWidgetAt(Vec2 p) const;
    Engine* engine_;
    Ref<GameObject> pressed_;
};

}  // namespace tb
