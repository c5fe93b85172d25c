#pragma once
// The UI controls as scene objects. Each has its place on the 1280x720 reference canvas
// (centre and size, origin top-left); the windowed game draws them scaled to the window and
// the headless runner presses them by path. These are data and behaviour only.
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/scenes/registry.h"

namespace tb {

class Widget : public Component {
public:
    Vec2 position{640, 360};
    Vec2 size{160, 40};
    bool contains(Vec2 p) const {
        return p.x >= position.x - size.x / 2 && p.x <= position.x + size.x / 2 && p.y >= position.y - size.y / 2 &&
               p.y <= position.y + size.y / 2;
    }
};

class Canvas : public Component {
public:
    int sortOrder = 0;
};

// Fades every widget on its object and below it, by `alpha` (0 clear .. 1 as drawn). A faded
// widget still takes the pointer: controls faded out of the way come back at a touch.
class CanvasGroup : public Component {
public:
    float alpha = 1;
};

class Text : public Widget {
public:
    std::string text;
    int fontSize = 24;
    Color color = Color::white();
};

// Text standing in the world, facing the camera.
class Text3D : public Component {
public:
    std::string text;
    Color color = Color::white();
    float characterSize = 0.2f;
};

class Button : public Widget {
public:
    std::vector<Binding> onClick;
    bool interactable = true;
    std::string label;
    // Drawn marked: the choice in effect among the buttons of a row of choices.
    bool selected = false;
    // A player's click: runs every binding in order.
    void Click();
};

class Image : public Widget {
public:
    std::string sprite;
    std::shared_ptr<Material> material;  // optional; a shared material lets several images scroll together
    Color color = Color::white();
    float fillAmount = 1;
};

class Slider : public Widget {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::vector<Binding> onValueChanged;

    float value() const { return value_; }
    // Clamps to [minValue, maxValue], rounds when wholeNumbers, and notifies on a change.
    void setValue(float v);
    // Sets without notifying, as scenes do when they restore a saved value.
    void setValueWithoutNotify(float v);
    float value_ = 0;  // as the file gave it; clamped on start

    void start() override { setValueWithoutNotify(value_); }
};

class Toggle : public Widget {
public:
    std::vector<Binding> onValueChanged;
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    bool isOn_ = false;
};

class Dropdown : public Widget {
public:
    std::vector<std::string> options;  // change through setOptions, which keeps the value inside
    std::vector<Binding> onValueChanged;
    // When not empty, what the closed box shows instead of the selected option (a state that is
    // none of the options); the open list still marks the selected one.
    std::string caption;
    int value() const { return value_; }
    // Clamps to the options and notifies on a change.
    void setValue(int v);
    // The player chose option `v` from the open list: notifies even when it was selected already,
    // since a choice shown may not be the one in effect (a window resized by hand).
    void pick(int v);
    void setValueWithoutNotify(int v);
    // Replaces the options and brings the value inside them, without notifying.
    void setOptions(std::vector<std::string> list);
    int value_ = 0;  // as the file gave it; clamped on start

    void start() override { setValueWithoutNotify(value_); }
};

class InputField : public Widget {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // 0: no limit
    std::vector<Binding> onEndEdit;
    // The player typed and confirmed: keeps what fits the limit and notifies.
    void submit(const std::string& typed);
};

// Lays the active children of its object out in a row, left to right in scene order, each as
// wide as its own widget, `spacing` apart, the row centred on `centreX` of the canvas: a card
// taken away leaves no hole. A child moves with every widget below it; heights stay.
class RowLayout : public Component {
public:
    float centreX = 640;
    float spacing = 30;
    void lateUpdate() override;
};

// While any of `panels` is open, the objects in `hidden` are out of sight: the driving controls
// under a menu, say. What was showing when the cover went up, or was shown under it, comes back
// when the last panel closes; what the game had hidden stays hidden. Runs after the frame's
// ticks, so a panel opened in any of them is drawn without what it covers.
class PanelCover : public Component {
public:
    std::vector<Ref<GameObject>> panels;
    std::vector<Ref<GameObject>> hidden;
    void lateUpdate() override;

private:
    bool covering_ = false;
    std::vector<Ref<GameObject>> toRestore_;
};

// Canvas, CanvasGroup, Text, Text3D, Button, Image, Slider, Toggle, Dropdown, InputField,
// RowLayout and PanelCover.
void registerWidgets(Registry& registry);

}  // namespace tb
