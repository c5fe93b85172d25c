/*
 * Drives the engine through a script without a player: loads a scene, then alternates between
 * playing the steps that are due and running one frame of fixed length. Input steps go to the
 * engine's input at once, while presses, typing and component calls are checked first and posted
 * as UI events. Expectations read the store, the scenes, the log or a component's fields and stop
 * the run at the first mismatch. The cursor next_ is shared by run, applyDue and pending, so steps
 * play strictly in script order. Failures travel up as false with a message that names the step.
 */
#include "app/sim_runner.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/builtin/audio_source.h"
#include "platform/builtin/ui_system.h"
#include "platform/builtin/widgets.h"

namespace tb {

namespace {

// Steps are stored from 0 and shown from 1, the same numbering the script parser uses in its
// errors.
std::string stepName(const SimStep& s) { return "step " + std::to_string(s.index + 1); }

// The kind is part of the text, so a key that goes from int 1 to string "1" counts as changed when
// two of these are compared.
std::string valueText(const PreferenceStore::Entry& e) {
    switch (e.kind) {
        case PreferenceStore::Kind::Int: return "int\t" + std::to_string(e.intValue);
        case PreferenceStore::Kind::Float: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", double(e.floatValue));
            return std::string("float\t") + buf;
        }
        case PreferenceStore::Kind::String: return "string\t" + e.stringValue;
    }
    return "";
}

}  // namespace

int SimRunner::run(const SimOptions& options, const SimScript& script, std::string& failure) {
    if (!engine_.loadSceneNow(options.scene)) {
        failure = "cannot load scene \"" + options.scene + "\"";
        return 1;
    }
    // Adding a half rounds to the nearest frame: 5 seconds at 1/60 gives 300, even if the division
    // comes out slightly below. An explicit frame count of 0 is honoured, since just negative
    // values fall back to seconds.
    long long frames = options.frames >= 0 ? options.frames : (long long)(options.seconds / options.dt + 0.5);
    double now = 0;
    next_ = 0;
    // One pass more than there are frames. The last pass plays the steps due at the very end and
    // leaves before running a frame: with 300 frames, a step at frame 300 still sees the state
    // that frame 299 left.
    for (long long f = 0; f <= frames; ++f) {
        engine_.input().beginFrame();
        // Between beginFrame and frame, so that the input a step sets belongs to the frame about
        // to run.
        if (!applyDue(script, f, now, failure)) return 1;
        if (f == frames) break;
        engine_.frame(options.dt);
        now += options.dt;
        // Leaves without another applyDue, so a step still waiting after a quit, even one due at
        // this moment, is reported below as never reached.
        if (engine_.app().quitRequested()) break;
    }
    size_t next = next_;
    // A step left over is a failure: otherwise a script whose expectations lie past the end of the
    // run would pass without having checked them.
    if (next < script.steps.size()) {
        failure = stepName(script.steps[next]) + ": never reached (the run ended at " + std::to_string(now) + " s)";
        return 1;
    }
    return 0;
}

bool SimRunner::applyDue(const SimScript& script, long long frame, double now, std::string& failure) {
    // Steps due at this moment run before the frame, as a player's input would.
    while (next_ < script.steps.size()) {
        const SimStep& s = script.steps[next_];
        // A step with a frame number ignores its time. The allowance covers the rounding in a
        // clock built by repeated addition: sixty times 1/60 may fall just short of 1, and a step
        // at 1 should still play at frame 60.
        bool due = s.frame ? *s.frame <= frame : s.at <= now + 1e-9;
        // Stops at the first step not yet due, even if a later one is. A step at 1 s written after
        // one at 3 s therefore plays at 3 s, right after it.
        if (!due) break;
        // The cursor stays on the failed step, so pending still counts it.
        if (!apply(s, failure)) return false;
        ++next_;
    }
    return true;
}

bool SimRunner::apply(const SimStep& s, std::string& failure) {
    Input& in = engine_.input();
    auto fail = [&](const std::string& what) {
        failure = stepName(s) + ": " + what;
        return false;
    };
    switch (s.kind) {
        // The names are dereferenced without a test because parseSimScript has already turned away
        // unknown ones. A step built in some other way has to meet the same condition.
        case SimStep::Kind::Key: in.setKey(*keyFromName(s.name), s.flag); return true;
        case SimStep::Kind::Pad: in.setPadButton(*padButtonFromName(s.name), s.flag); return true;
        case SimStep::Kind::PadAxis: in.setPadAxis(*padAxisFromName(s.name), float(s.number)); return true;
        case SimStep::Kind::Axis:
            // A name that is both an axis and an action is taken as the axis.
            if (auto axis = axisFromName(s.name)) in.setAxis(*axis, float(s.number));
            else in.setStrength(*actionFromName(s.name), float(s.number));
            return true;
        case SimStep::Kind::Look: in.addMouseLook({s.vec.x, s.vec.y}); return true;
        case SimStep::Kind::Wheel: in.addMouseWheel(float(s.number)); return true;
        case SimStep::Kind::Accel: in.setAcceleration(s.vec); return true;
        case SimStep::Kind::Pointer: {
            // Whatever is neither "press" nor "drag" counts as a release; the parser admits no
            // fourth word.
            PointerPhase phase = s.name == "press" ? PointerPhase::Press : s.name == "drag" ? PointerPhase::Drag : PointerPhase::Release;
            in.pushPointer({phase, {s.vec.x, s.vec.y}});
            return true;
        }
        case SimStep::Kind::Press: {
            auto& ui = engine_.service<UiSystem>();
            // Checked now so that the failure names this step; the press itself runs later, as a
            // posted event, where no step could be blamed.
            if (!ui.widgetAt<Button>(s.name)) return fail("no active button at " + s.name);
            std::string path = s.name;
            // The path is captured by value, since the event may outlive this call and the step it
            // came from.
            engine_.postUiEvent([&ui, path] { ui.press(path); });
            return true;
        }
        case SimStep::Kind::Type: {
            auto& ui = engine_.service<UiSystem>();
            if (!ui.widgetAt<InputField>(s.name)) return fail("no active input field at " + s.name);
            std::string path = s.name, text = s.text;
            engine_.postUiEvent([&ui, path, text] { ui.type(path, text); });
            return true;
        }
        case SimStep::Kind::Call: {
            GameObject* o = engine_.find(s.name);
            if (!o) return fail("no active object at " + s.name);
            Component* c = o->getComponent(s.component);
            if (!c) return fail(s.name + " has no " + s.component);
            // The component was found on the object; the registry is asked for its type, because
            // that is where the operations are listed by name.
            const ComponentInfo* info = registry_.find(s.component);
            const OpInfo* op = info ? info->findOp(s.op) : nullptr;
            if (!op) return fail(s.component + " has no operation " + s.op);
            // Stays at its default when the step has no argument, and also for a JSON null, list
            // or object, as none of the branches below takes those.
            FieldValue arg;
            if (!s.argJson.empty()) {
                auto j = nlohmann::json::parse(s.argJson);
                if (j.is_boolean()) arg = FieldValue::fromBool(j.get<bool>());
                else if (j.is_number()) arg = FieldValue::fromNumber(j.get<double>(), j.is_number_integer());
                else if (j.is_string() && op->arg == ArgKind::Object) {
                    arg.kind = FieldValue::Kind::Object;
                    arg.object = engine_.find(j.get<std::string>());
                    if (!arg.object) return fail("no active object at " + j.get<std::string>());
                } else if (j.is_string()) arg = FieldValue::fromString(j.get<std::string>());
            }
            // Held through a Ref because the component may be destroyed between posting and
            // running; the event then does nothing. Going through guard ties the call to the
            // component and the operation's name.
            Ref<Component> target = c;
            engine_.postUiEvent([this, target, op, arg] {
                if (Component* t = target.get()) engine_.guard(*t, op->name.c_str(), [&] { op->call(*t, arg); });
            });
            return true;
        }
        case SimStep::Kind::Set: {
            PreferenceStore& p = engine_.prefs();
            if (s.valueType == "int") p.setInt(s.name, int(s.number));
            else if (s.valueType == "float") p.setFloat(s.name, float(s.number));
            else p.setString(s.name, s.text);
            return true;
        }
        case SimStep::Kind::Ads: {
            // A message prepared for the case where no handler is set; a handler that declines may
            // put its own in its place.
            std::string error = "the ads SDK is not running";
            if (!adsCommand || !adsCommand(s.name, error)) return fail(error);
            return true;
        }
        case SimStep::Kind::Expect: return check(s, failure);
    }
    return true;
}

// Each kind of expectation has its own block that returns, and what is left at the end is taken as
// a scene name. A new kind therefore needs its block before that last comparison.
bool SimRunner::check(const SimStep& s, std::string& failure) {
    auto fail = [&](const std::string& what) {
        failure = stepName(s) + ": expected " + what;
        return false;
    };
    // Inactive objects too: an expectation may be that one is hidden.
    auto objectAt = [&](const std::string& path) {
        // The active scene is searched first, so it wins when both scenes hold an object at the
        // same path.
        GameObject* o = engine_.activeScene().findPath(path);
        return o ? o : engine_.persistentScene().findPath(path);
    };
    if (s.expectWhat == "store") {
        PreferenceStore& p = engine_.prefs();
        if (s.valueType == "int" && p.getInt(s.name) != int(s.number))
            return fail(s.name + " = " + std::to_string(int(s.number)) + ", found " + std::to_string(p.getInt(s.name)));
        // Floats are allowed 0.0001 either way: 0.50005 passes for 0.5, 0.501 does not. Ints and
        // strings must match exactly.
        if (s.valueType == "float" && std::abs(p.getFloat(s.name) - float(s.number)) > 1e-4f)
            return fail(s.name + " = " + std::to_string(s.number) + ", found " + std::to_string(p.getFloat(s.name)));
        if (s.valueType == "string" && p.getString(s.name) != s.text)
            return fail(s.name + " = \"" + s.text + "\", found \"" + p.getString(s.name) + "\"");
        return true;
    }
    if (s.expectWhat == "active") {
        GameObject* o = objectAt(s.name);
        // A missing object counts as inactive, so expecting "inactive" holds for one that was
        // destroyed or is absent; the message for "active" says when that was the cause.
        bool active = o && o->activeInHierarchy();
        if (active != s.flag) return fail(s.name + (s.flag ? " active" : " inactive") + (o ? "" : " (no such object)"));
        return true;
    }
    if (s.expectWhat == "text") {
        GameObject* o = objectAt(s.name);
        std::string found;
        if (!o) return fail("a label at " + s.name + " (no such object)");
        // The first of these components found supplies the text, so on an object with both a Text
        // and an InputField the Text is the one compared.
        if (auto* t = o->getComponent<Text>()) found = t->text;
        else if (auto* t3 = o->getComponent<Text3D>()) found = t3->text;
        else if (auto* f = o->getComponent<InputField>()) found = f->text;
        else return fail("a label at " + s.name + " (it has no text)");
        if (found != s.text) return fail(s.name + " to read \"" + s.text + "\", found \"" + found + "\"");
        return true;
    }
    if (s.expectWhat == "log") {
        if (!engine_.log().contains(s.text)) return fail("the log line \"" + s.text + "\"");
        return true;
    }
    if (s.expectWhat == "sound") {
        const auto* starts = engine_.findService<ClipStarts>();
        // Without the service the count is 0: an expected count of 0 then holds, and an
        // expectation without a count, which asks for at least one start, fails.
        int n = starts ? starts->count(s.name) : 0;
        if (s.count && n != *s.count)
            return fail("the sound \"" + s.name + "\" started " + std::to_string(*s.count) + " times, it started " +
                        std::to_string(n));
        if (!s.count && n == 0) return fail("the sound \"" + s.name + "\" to have started");
        return true;
    }
    if (s.expectWhat == "field") return checkField(s, failure);
    if (engine_.activeSceneName() != s.text)
        return fail("scene \"" + s.text + "\", found \"" + engine_.activeSceneName() + "\"");
    return true;
}

namespace {

// A field's value as a script would write it: paths for objects, names for assets.
nlohmann::json asJson(const FieldValue& v) {
    using K = FieldValue::Kind;
    switch (v.kind) {
        case K::Null: return nullptr;
        case K::Bool: return v.boolean;
        case K::Number:
            // Whole numbers are written as integers so that a message shows 3 and not 3.0; the
            // comparison itself does not mind the difference.
            if (v.integral) return (long long)v.number;
            return v.number;
        case K::String: return v.text;
        case K::Vector: {
            auto out = nlohmann::json::array();
            for (int i = 0; i < v.vecSize; ++i) out.push_back(v.vec[i]);
            return out;
        }
        case K::Object: return v.object ? nlohmann::json(v.object->path()) : nlohmann::json(nullptr);
        case K::List: {
            auto out = nlohmann::json::array();
            for (const FieldValue& item : v.list) out.push_back(asJson(item));
            return out;
        }
        // Written as the stored text, a dot and the operation's name; with no operation the dot
        // remains at the end.
        case K::Binding: return v.text + "." + (v.op ? v.op->name : std::string());
        default: return v.text;
    }
}

// The tolerance applies to each number separately, also inside nested lists: with 0.1, [1, 2]
// matches [1.05, 1.95]. Lists of different length differ, and everything else, JSON objects
// included, has to be exactly equal.
bool sameValue(const nlohmann::json& found, const nlohmann::json& expected, double within) {
    if (found.is_number() && expected.is_number())
        return std::abs(found.get<double>() - expected.get<double>()) <= within;
    if (found.is_array() && expected.is_array()) {
        if (found.size() != expected.size()) return false;
        for (size_t i = 0; i < found.size(); ++i)
            if (!sameValue(found[i], expected[i], within)) return false;
        return true;
    }
    return found == expected;
}

}  // namespace

// Finds the object as check does, then the component and its registered field, and compares both
// sides as JSON. Each lookup that fails has its own message, so a misspelt path, component or
// field can be told from a wrong value.
bool SimRunner::checkField(const SimStep& s, std::string& failure) {
    auto fail = [&](const std::string& what) {
        failure = stepName(s) + ": expected " + what;
        return false;
    };
    GameObject* o = engine_.activeScene().findPath(s.name);
    if (!o) o = engine_.persistentScene().findPath(s.name);
    if (!o) return fail("a " + s.component + " at " + s.name + " (no such object)");
    Component* c = o->getComponent(s.component);
    if (!c) return fail("a " + s.component + " at " + s.name + " (it has none)");
    const ComponentInfo* info = registry_.find(s.component);
    const FieldInfo* field = info ? info->findField(s.fieldName) : nullptr;
    if (!field) return fail(s.component + " to have a field " + s.fieldName);
    nlohmann::json found = asJson(field->read(*c));
    nlohmann::json expected = nlohmann::json::parse(s.isJson);
    if (!sameValue(found, expected, s.within))
        return fail(s.name + " " + s.component + "." + s.fieldName + " = " + expected.dump() + ", found " + found.dump());
    return true;
}

void printStoreChanges(const std::vector<PreferenceStore::Entry>& before, const PreferenceStore& store, std::ostream& out) {
    std::map<std::string, std::string> old;
    for (const auto& e : before) old[e.key] = valueText(e);
    out << "store changes:\n";
    for (const auto& e : store.entries()) {
        std::string v = valueText(e);
        auto it = old.find(e.key);
        if (it == old.end() || it->second != v) out << "  " << e.key << "\t" << v << "\n";
        // Keys seen in the store are struck off, which leaves in the map those that have gone.
        // With a=1 and b=2 before, and a=1 and c=3 now, c is printed with its value and b as
        // removed.
        if (it != old.end()) old.erase(it);
    }
    for (const auto& [key, _] : old) out << "  " << key << "\t(removed)\n";
}

}  // namespace tb
