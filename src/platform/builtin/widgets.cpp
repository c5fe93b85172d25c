/*
 * Holds the behaviour of the UI controls and tells the registry their fields and operations. The
 * setters of the slider, toggle and dropdown bring the new value into its permitted form, store
 * it, and run the bindings only if it differs from the old one; a dropdown pick and a submitted
 * text run them regardless. RowLayout and PanelCover work in lateUpdate instead, comparing the
 * scene with what they want each frame and correcting the difference.
 */
#include "platform/builtin/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace tb {

namespace {
// Runs a copy of the list: a handler may load a scene or rebuild this very list. The event
// value is read again for each binding, after what the earlier ones did to the widget.
template <class F>
void fire(Component& widget, const std::vector<Binding>& list, const char* hook, F eventValue) {
    auto calls = list;
    for (const Binding& b : calls)
        widget.engine().guard(widget, hook, [&] { b.invoke(widget.log(), eventValue()); });
}
}  // namespace

// Checks interactable itself because scene bindings can reach it as an operation, without passing
// through UiSystem::press.
void Button::Click() {
    if (!interactable) return;
    fire(*this, onClick, "onClick", [] { return FieldValue(); });
}

void Slider::setValueWithoutNotify(float v) {
    // The ends may be given in either order; std::clamp requires the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp unchanged, and as it never equals itself, setValue would
    // then notify on every call.
    if (!(v == v)) v = lo;  // NaN
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    value_ = v;
}

void Slider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    // Compared after clamping: a slider of 0..1 standing at 1 and set to 5 stays at 1 and runs
    // nothing. It also ends the loop when a binding sets the same value back.
    if (value_ == before) return;
    fire(*this, onValueChanged, "onValueChanged", [this] { return FieldValue::fromNumber(value_, false); });
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    fire(*this, onValueChanged, "onValueChanged", [this] { return FieldValue::fromBool(isOn_); });
}

void Dropdown::setValueWithoutNotify(int v) {
    // With no options the upper end would be -1, below the lower one, so 0 is stored instead. With
    // 3 options a value of 7 becomes 2.
    value_ = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
}

void Dropdown::setOptions(std::vector<std::string> list) {
    options = std::move(list);
    // Must follow the replacement, as the clamp counts the new options: value 4 with 2 options
    // left becomes 1.
    setValueWithoutNotify(value_);
}

void Dropdown::setValue(int v) {
    int before = value_;
    setValueWithoutNotify(v);
    if (value_ == before) return;
    fire(*this, onValueChanged, "onValueChanged", [this] { return FieldValue::fromNumber(value_, true); });
}

void Dropdown::pick(int v) {
    setValueWithoutNotify(v);
    fire(*this, onValueChanged, "onValueChanged", [this] { return FieldValue::fromNumber(value_, true); });
}

namespace {
// Cuts at a character boundary so that a limit never splits a UTF-8 sequence.
std::string utf8Prefix(const std::string& s, size_t maxChars) {
    size_t chars = 0, i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the sequence: 0xC3 shifted right by 5 is 6, so 2
        // bytes. A byte that starts no valid sequence counts as one character of its own.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence that the end of the string cuts short is dropped whole.
        if (chars == maxChars || i + len > s.size()) break;
        i += len;
        ++chars;
    }
    return s.substr(0, i);
}
}  // namespace

void InputField::submit(const std::string& typed) {
    // Without a limit of its own a field still keeps no more than a line's worth of text.
    constexpr size_t kHardLimit = 256;
    // A limit of 10 gives 10, 1000 gives 256, and zero or less gives 256.
    size_t limit = characterLimit > 0 ? std::min<size_t>(size_t(characterLimit), kHardLimit) : kHardLimit;
    text = utf8Prefix(typed, limit);
    fire(*this, onEndEdit, "onEndEdit", [this] { return FieldValue::fromString(text); });
}

namespace {
Widget* ownWidget(GameObject& o) { return o.getComponent<Widget>(); }

// Widget positions are canvas coordinates, not offsets from the parent, so moving an object means
// moving each widget below it by the same amount, inactive ones included.
void shiftWidgets(GameObject& o, float dx) {
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get())) w->position.x += dx;
    for (size_t i = 0; i < o.children().size(); ++i) shiftWidgets(*o.children()[i], dx);
}
}  // namespace

// Two passes: the full width must be known before the left edge can be placed. For widths 100 and
// 200, spacing 30 and centre 640, the total is 330 and the row starts at 475; the centres land at
// 525 and 705.
void RowLayout::lateUpdate() {
    std::vector<std::pair<GameObject*, Widget*>> row;
    float total = 0;
    for (size_t i = 0; i < gameObject().children().size(); ++i) {
        GameObject& child = *gameObject().children()[i];
        Widget* w = child.activeSelf() ? ownWidget(child) : nullptr;
        if (!w) continue;
        row.push_back({&child, w});
        total += std::fabs(w->size.x);
    }
    // Also keeps size() - 1 below from wrapping around on an empty row.
    if (row.empty()) return;
    total += spacing * float(row.size() - 1);
    float left = centreX - total * 0.5f;
    for (auto [child, w] : row) {
        float width = std::fabs(w->size.x);
        // Measured from where the widget stands now, so a row already in place gives 0 and is left
        // alone.
        float dx = left + width * 0.5f - w->position.x;
        if (dx != 0) shiftWidgets(*child, dx);
        left += width + spacing;
    }
}

void PanelCover::lateUpdate() {
    // A panel counts as open only if its parents are active too.
    bool open = std::any_of(panels.begin(), panels.end(),
                            [](const Ref<GameObject>& p) { return p && p->activeInHierarchy(); });
    if (open) {
        // Taken when the cover goes up and whenever the game shows one again under it.
        for (const Ref<GameObject>& o : hidden) {
            if (!o || !o->activeSelf()) continue;
            // An object the game shows again under the cover is already in the list; it is hidden
            // again but noted once.
            if (std::find(toRestore_.begin(), toRestore_.end(), o) == toRestore_.end())
                toRestore_.push_back(o);
            o->setActive(false);
        }
        covering_ = true;
        return;
    }
    // Without a cover to lift nothing is touched, so the game is free to show and hide these
    // objects while the panels are closed.
    if (!covering_) return;
    covering_ = false;
    for (const Ref<GameObject>& o : toRestore_)
        if (o) o->setActive(true);
    // Emptied so that the next cover notes afresh what is showing then.
    toRestore_.clear();
}

namespace {
// Registers a type derived from Widget with the place and size they share, and returns the builder
// so that the caller can chain the type's own fields.
template <class W>
ComponentBuilder<W> widget(Registry& r) {
    auto b = r.add<W>();
    b.field("position", &Widget::position).field("size", &Widget::size);
    return b;
}
}  // namespace

void registerWidgets(Registry& r) {
    r.add<Canvas>().field("sortOrder", &Canvas::sortOrder);
    r.add<CanvasGroup>().field("alpha", &CanvasGroup::alpha);
    widget<Text>(r)
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color);
    r.add<Text3D>()
        .field("text", &Text3D::text)
        .field("color", &Text3D::color)
        .field("characterSize", &Text3D::characterSize);
    widget<Button>(r)
        .field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable)
        .field("label", &Button::label)
        .field("selected", &Button::selected)
        .op("Click", &Button::Click);
    widget<Image>(r)
        .field("sprite", &Image::sprite)
        .field("material", &Image::material)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount);
    // "value" is bound to the stored number itself, so loading it neither clamps nor notifies;
    // start() clamps it once the range is known.
    widget<Slider>(r)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("setValue", &Slider::setValue);
    widget<Toggle>(r)
        .field("isOn", &Toggle::isOn_)
        .field("onValueChanged", &Toggle::onValueChanged)
        .op("setIsOn", &Toggle::setIsOn);
    widget<Dropdown>(r)
        .field("options", &Dropdown::options)
        .field("value", &Dropdown::value_)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .field("caption", &Dropdown::caption)
        .op("setValue", &Dropdown::setValue)
        .op("pick", &Dropdown::pick);
    widget<InputField>(r)
        .field("text", &InputField::text)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("onEndEdit", &InputField::onEndEdit);
    r.add<RowLayout>().field("centreX", &RowLayout::centreX).field("spacing", &RowLayout::spacing);
    r.add<PanelCover>().field("panels", &PanelCover::panels).field("hidden", &PanelCover::hidden);
}

}  // namespace tb
