#pragma once
// Draws the scene's active UI widgets with ImGui at their canvas places and turns the player's
// clicks, drags and typing into the widgets' own operations, posted to the engine's UI phase.
// Widgets are drawn in scene order (later over earlier), canvases by their sort order; the
// topmost widget under the pointer takes the click, as in the engine's own UI routing.
#include <imgui.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/fonts.h"

namespace tb::ui {

class UiPainter {
public:
    UiPainter(Engine& engine, const Fonts& fonts) : engine_(engine), fonts_(fonts) {}

    // Inside an ImGui frame. `interactive` is false while something covers the UI (an ad).
    void draw(const CanvasLayout& layout, bool interactive);
    // A text field has the keyboard.
    bool editingText() const { return editing_; }

    // The widgets that were drawn last, in drawing order (for tests and the debug overlay).
    std::vector<Widget*> drawn() const;

private:
    struct Entry {
        Widget* widget;
        int sortOrder;
        float alpha;  // of the canvas groups above it
    };
    void collect(GameObject& o, int sortOrder, float alpha);
    void drawWidget(Widget& w, const CanvasLayout& layout, bool interactive);
    void text(Text& t, const Rect& r, const CanvasLayout& layout);
    void button(Button& b, const Rect& r, const CanvasLayout& layout, bool interactive);
    void image(Image& img, const Rect& r, bool interactive);
    void slider(Slider& s, const Rect& r, bool interactive);
    void toggle(Toggle& t, const Rect& r, bool interactive);
    void dropdown(Dropdown& d, const Rect& r, const CanvasLayout& layout, bool interactive);
    void inputField(InputField& f, const Rect& r, const CanvasLayout& layout, bool interactive);
    // Claims the widget's rectangle for the pointer, so widgets below it do not take the click.
    bool claim(const Rect& r, bool interactive, bool& hovered, bool& held);

    Engine& engine_;
    const Fonts& fonts_;
    std::vector<Entry> entries_;  // the last frame's widgets, in drawing order
    std::unordered_map<const InputField*, std::string> buffers_;
    bool editing_ = false;
    // The field being typed into, this frame and the last (compared, never dereferenced).
    const InputField* editedNow_ = nullptr;
    const InputField* editedLast_ = nullptr;
};

ImU32 toImColor(Color c, float alphaScale = 1);
// Counts UTF-8 characters; cuts a string to at most `limit` of them without splitting one.
size_t utf8Length(const std::string& s);
std::string utf8Truncate(const std::string& s, size_t limit);

}  // namespace tb::ui
