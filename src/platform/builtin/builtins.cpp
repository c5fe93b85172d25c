/*
 * Holds the behaviour of the built-in components and registers them. Widget setters store the new
 * value first and then run the bound handlers, which therefore read the changed state. Pointer
 * events flow from uiPhase through pointer, which picks the object on a press, to the handlers of
 * that object's components. press and type reach a widget by its path instead, without pointer
 * events. registerBuiltins ties the members to the names used for fields and operations.
 */
#include <algorithm>

#include "platform/builtin/animation.h"
#include "platform/builtin/audio_source.h"
#include "platform/builtin/render_components.h"
#include "platform/builtin/ui_system.h"
#include "platform/builtin/widgets.h"
#include "platform/core/engine.h"

namespace tb {

// The greatest depth wins. The comparison is strict, so among equal depths the first one found
// stays, and the result is null when no camera is active and enabled.
Camera* Camera::main(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

// --- audio -----------------------------------------------------------------------------------

void AudioSource::awake() {
    if (playOnAwake && clip) Play();
}

// Calling this again restarts the clock and lifts a pause. Without a clip it acts as a stop and is
// not counted.
void AudioSource::Play() {
    playing_ = clip != nullptr;
    paused_ = false;
    startedAt_ = engine().time().realtime;
    if (playing_) ++playCount_;
}

void AudioSource::Stop() { playing_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    // One-shots are kept apart from the main clip, so they overlap freely and Stop does not end
    // them.
    oneShots_.push_back({std::move(oneShot), volumeScale, engine().time().realtime});
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop) return true;
    return engine().time().realtime - startedAt_ < clip->length / std::max(0.01f, std::abs(pitch));
}

void AudioSource::update() {
    double now = engine().time().realtime;
    // Clears out one-shots whose full length has passed; without this the list would grow with
    // each shot.
    std::erase_if(oneShots_, [&](const OneShot& s) { return now - s.startedAt >= s.clip->length; });
    if (playing_ && !loop && !isPlaying()) playing_ = false;
}

// --- widgets ---------------------------------------------------------------------------------

namespace {
// Runs a copy of the list: a handler may load a scene or rebuild this very list. The event
// value is read again for each binding, after what the earlier ones did to the widget.
template <class F>
void fire(Component& widget, const std::vector<Binding>& list, const char* hook, F eventValue) {
    auto calls = list;
    for (const Binding& b : calls) widget.engine().guard(widget, hook, [&] { b.invoke(widget.log(), eventValue()); });
}
}  // namespace

void Button::Click() {
    if (!interactable) return;
    fire(*this, onClick, "onClick", [] { return FieldValue(); });
}

// Accepts a reversed range, since std::clamp is undefined when its lower bound exceeds the upper:
// with minValue 10 and maxValue 0, a request for 15 stores 10. NaN would pass through the clamp
// and never compare equal in setValue, so it becomes the lower bound.
void Slider::setValueWithoutNotify(float v) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!(v == v)) v = lo;  // NaN
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    value_ = v;
}

void Slider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    // Compares the stored value, not the requested one. With whole numbers in 0 to 10, going from
    // 3 to 3.2 stores 3 again and runs no handler. This also ends the recursion when a handler
    // sets the value it was just given.
    if (value_ == before) return;
    fire(*this, onValueChanged, "onValueChanged", [this] { return FieldValue::fromNumber(value_, false); });
}

void Toggle::setIsOn(bool on) {
    // Setting the present state is silent, so two toggles that set each other from their handlers
    // come to rest.
    if (on == isOn_) return;
    isOn_ = on;
    fire(*this, onValueChanged, "onValueChanged", [this] { return FieldValue::fromBool(isOn_); });
}

void Dropdown::setValueWithoutNotify(int v) {
    // The empty case comes first because clamping to 0 and -1 would be undefined. With three
    // options, a request for 7 selects index 2.
    value_ = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
}

void Dropdown::setOptions(std::vector<std::string> list) {
    options = std::move(list);
    // Fits the old selection to the new list without running handlers: index 4 becomes 1 when two
    // options remain. A caller that needs the event must raise it separately.
    setValueWithoutNotify(value_);
}

void Dropdown::setValue(int v) {
    int before = value_;
    setValueWithoutNotify(v);
    // An out-of-range request can end where it began: asking for 9 when the last of three options
    // is selected runs nothing.
    if (value_ == before) return;
    fire(*this, onValueChanged, "onValueChanged", [this] { return FieldValue::fromNumber(value_, true); });
}

namespace {
// Cuts at a character boundary so that a limit never splits a UTF-8 sequence.
std::string utf8Prefix(const std::string& s, size_t maxChars) {
    size_t chars = 0, i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the sequence. A stray continuation byte counts as one
        // character, so the loop still moves forward on malformed text.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // Stops at the limit or before a sequence cut short by the end of the string. The limit
        // counts code points, not bytes: for "é" followed by "a", a limit of 1 keeps the two bytes
        // of "é".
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
    // A limit of zero or less means 256 characters, and a larger one such as 1000 is also cut to
    // 256.
    size_t limit = characterLimit > 0 ? std::min<size_t>(size_t(characterLimit), kHardLimit) : kHardLimit;
    text = utf8Prefix(typed, limit);
    // Runs on each submit, even when the text is unchanged, unlike the value setters. Handlers
    // receive the shortened text.
    fire(*this, onEndEdit, "onEndEdit", [this] { return FieldValue::fromString(text); });
}

// --- UI routing ------------------------------------------------------------------------------

bool UiSystem::press(const std::string& path) {
    Button* b = widgetAt<Button>(path);
    // Click returns nothing when it refuses, so the conditions are tested here to tell the caller
    // whether the button was really clicked.
    if (!b || !b->isActiveAndEnabled() || !b->interactable) return false;
    b->Click();
    return true;
}

bool UiSystem::type(const std::string& path, const std::string& text) {
    InputField* f = widgetAt<InputField>(path);
    if (!f || !f->isActiveAndEnabled()) return false;
    // Goes through submit, so scripted text meets the same limit and handlers.
    f->submit(text);
    return true;
}

Widget* UiSystem::topWidgetAt(Vec2 p) const {
    // Later objects are drawn over earlier ones, so the last hit is the top one.
    Widget* top = nullptr;
    // Text is passed over, so a label drawn above a button does not take the button's press.
    for (Widget* w : engine_->findObjectsOfType<Widget>())
        if (w->isActiveAndEnabled() && w->contains(p) && !dynamic_cast<Text*>(w)) top = w;
    return top;
}

// A press fixes the target; drags and the release go to that same object even when the pointer has
// left it, so a control that saw the press also gets its release. A press on empty space clears
// the target, and what follows is dropped until the next press.
void UiSystem::pointer(PointerPhase phase, Vec2 position) {
    GameObject* target = nullptr;
    if (phase == PointerPhase::Press) {
        Widget* w = topWidgetAt(position);
        pressed_ = w ? &w->gameObject() : nullptr;
        target = pressed_.get();
    } else {
        target = pressed_.get();
        // Cleared before the handlers run; `target` still holds the object for this last event.
        if (phase == PointerPhase::Release) pressed_ = nullptr;
    }
    if (!target) return;
    // Uses an index and reads the size again each turn, because a handler may change the component
    // list and invalidate an iterator.
    for (size_t i = 0; i < target->components().size(); ++i) {
        Component& c = *target->components()[i];
        if (!c.isActiveAndEnabled()) continue;
        engine_->guard(c, "pointer", [&] {
            if (phase == PointerPhase::Press) c.onPointerDown(position);
            else if (phase == PointerPhase::Drag) c.onDrag(position);
            else c.onPointerUp(position);
        });
    }
}

void UiSystem::uiPhase() {
    // Handles the events in the order given, which a press and release within one frame depend on.
    for (const PointerEvent& e : engine_->input().pointerEvents()) pointer(e.phase, e.position);
}

// --- registration ----------------------------------------------------------------------------

namespace {
// Registers a widget type with the position and size that widgets share, and returns the builder
// so the caller can chain the type's own fields.
template <class W>
ComponentBuilder<W> widget(Registry& r) {
    auto b = r.add<W>();
    b.field("position", &Widget::position).field("size", &Widget::size);
    return b;
}
}  // namespace

void registerBuiltins(Registry& r) {
    r.enumeration<MeshShape>({"Box", "Cylinder", "Sphere", "Plane"});
    r.enumeration<LightType>({"Directional", "Point", "Spot"});
    r.add<MeshRenderer>()
        .field("shape", &MeshRenderer::shape)
        .field("material", &MeshRenderer::material)
        .field("castShadows", &MeshRenderer::castShadows);
    r.add<Camera>()
        .field("fieldOfView", &Camera::fieldOfView)
        .field("aspect", &Camera::aspect)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("background", &Camera::background);
    // "lightType": a component's "type" key in a scene file names the component itself.
    r.add<Light>()
        .field("lightType", &Light::type)
        .field("intensity", &Light::intensity)
        .field("color", &Light::color)
        .field("range", &Light::range);
    r.add<SunShafts>().field("intensity", &SunShafts::intensity);
    r.add<Bloom>().field("intensity", &Bloom::intensity).field("threshold", &Bloom::threshold);
    r.add<AudioSource>()
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop);
    r.add<Canvas>().field("sortOrder", &Canvas::sortOrder);
    r.add<Animation>()
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("loop", &Animation::loop)
        .field("times", &Animation::times)
        .field("positions", &Animation::positions)
        .op("Play", &Animation::Play)
        .op("Stop", &Animation::Stop);
    widget<Text>(r).field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
    r.add<Text3D>()
        .field("text", &Text3D::text)
        .field("color", &Text3D::color)
        .field("characterSize", &Text3D::characterSize);
    widget<Button>(r)
        .field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable)
        .field("label", &Button::label)
        .op("Click", &Button::Click);
    widget<Image>(r).field("sprite", &Image::sprite).field("material", &Image::material).field("color", &Image::color).field("fillAmount", &Image::fillAmount);
    // The "value" field points straight at value_, so a write through it neither clamps nor runs
    // handlers; the setValue operation does both. Toggle and Dropdown below split their field and
    // operation the same way.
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
        .op("setValue", &Dropdown::setValue);
    widget<InputField>(r)
        .field("text", &InputField::text)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace tb
