/*
 * Turns the JSON text of a script into a list of typed steps, checking as much as it can before
 * anything runs. The text must be a list; each element goes through parseStep, which settles when
 * the step is due and then picks its kind by the first known key it finds. Small helpers read one
 * value each and throw with the script's label and the step's number if it is missing or of the
 * wrong type. One bad step rejects the whole script, and the runner relies on these checks when it
 * looks up names.
 */
#include "app/sim_script.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/input.h"
#include "platform/scenes/json_document.h"

namespace tb {

using json = nlohmann::json;

namespace {

// Steps are counted from 0 here and from 1 in messages, so index 4 is reported as step 5. Being
// [[noreturn]], a call to it ends the path, and the code after a failed check may rely on the
// check.
[[noreturn]] void bad(const std::string& label, size_t i, const std::string& what) {
    throw std::runtime_error(label + ": step " + std::to_string(i + 1) + ": " + what);
}

std::string str(const json& j, const char* key, const std::string& label, size_t i) {
    // The test with contains has to come first: on a const JSON object, operator[] with a key that
    // is not there is undefined behaviour.
    if (!j.contains(key) || !j[key].is_string()) bad(label, i, std::string("\"") + key + "\" expects a string");
    return j[key].get<std::string>();
}

double num(const json& j, const char* key, const std::string& label, size_t i) {
    if (!j.contains(key) || !j[key].is_number()) bad(label, i, std::string("\"") + key + "\" expects a number");
    return j[key].get<double>();
}

Vec3 vec(const json& j, const char* key, const std::string& label, size_t i) {
    // A missing key becomes a JSON null, which the array test below rejects, so one message covers
    // both cases. The reference keeps the temporary alive to the end of the function.
    const json& v = j.contains(key) ? j[key] : json();
    if (!v.is_array() || v.size() < 2 || v.size() > 3) bad(label, i, std::string("\"") + key + "\" expects [x, y(, z)]");
    for (auto& x : v)
        if (!x.is_number()) bad(label, i, std::string("\"") + key + "\" expects numbers");
    // Two numbers are enough: [4, 5] becomes (4, 5, 0), which suits the steps that use just x and
    // y.
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

// Shared by "set" steps and store expectations. The types are tried in the order listed, so a step
// that carries both "int" and "string" is read as an int and its string is ignored.
void typedValue(const json& j, SimStep& s, const std::string& label, size_t i) {
    for (const char* t : {"int", "float", "string"})
        if (j.contains(t)) {
            s.valueType = t;
            if (s.valueType == "string") s.text = str(j, t, label, i);
            else {
                s.number = num(j, t, label, i);
                // Judged by how the number is written: 3 passes, 3.0 is a floating-point number in
                // JSON terms and is refused.
                if (s.valueType == "int" && !j[t].is_number_integer()) bad(label, i, "\"int\" expects a whole number");
                // The runner casts this number to int, which is undefined outside the range. A
                // double holds every 32-bit integer exactly, so the limits are sharp: 2147483647
                // passes and 2147483648 does not.
                if (s.valueType == "int" && (s.number < -2147483648.0 || s.number > 2147483647.0))
                    bad(label, i, "\"int\" is outside the 32-bit range");
            }
            return;
        }
    bad(label, i, "needs \"int\", \"float\" or \"string\"");
}

// Timing comes first, then the kind. The keys are tried in a fixed order and the first match
// decides, so a step with two of them is read as the earlier kind and the other key is not
// reported. lastAt is carried from step to step by the caller.
SimStep parseStep(const json& j, const std::string& label, size_t i, double& lastAt) {
    if (!j.is_object()) bad(label, i, "a step is a JSON object");
    SimStep s{};
    s.index = i;
    // "frame" wins over "at" and leaves lastAt untouched, so a frame step does not shift the time
    // of untimed steps after it.
    if (j.contains("frame")) {
        if (!j["frame"].is_number_integer() || j["frame"].get<long long>() < 0) bad(label, i, "\"frame\" expects a whole number");
        s.frame = j["frame"].get<long long>();
    } else if (j.contains("at")) {
        s.at = num(j, "at", label, i);
        if (!(s.at >= 0)) bad(label, i, "\"at\" must not be negative");
        lastAt = s.at;
    } else {
        // A step without a time shares the last one given: after a step at 2, the untimed steps
        // that follow are due at 2 as well, in the order written. Before any "at" that time is 0.
        s.at = lastAt;
    }
    if (j.contains("key")) {
        s.kind = SimStep::Kind::Key;
        s.name = str(j, "key", label, i);
        if (!keyFromName(s.name)) bad(label, i, "unknown key \"" + s.name + "\"");
        if (j.contains("down") && !j["down"].is_boolean()) bad(label, i, "\"down\" expects a bool");
        // A bare key step means pressing; letting go needs "down": false.
        s.flag = !j.contains("down") || j["down"].get<bool>();
    } else if (j.contains("pad")) {
        s.kind = SimStep::Kind::Pad;
        s.name = str(j, "pad", label, i);
        if (!padButtonFromName(s.name)) bad(label, i, "unknown controller button \"" + s.name + "\"");
        if (j.contains("down") && !j["down"].is_boolean()) bad(label, i, "\"down\" expects a bool");
        s.flag = !j.contains("down") || j["down"].get<bool>();
    } else if (j.contains("padAxis")) {
        s.kind = SimStep::Kind::PadAxis;
        s.name = str(j, "padAxis", label, i);
        if (!padAxisFromName(s.name)) bad(label, i, "unknown controller axis \"" + s.name + "\"");
        s.number = num(j, "value", label, i);
    } else if (j.contains("axis")) {
        s.kind = SimStep::Kind::Axis;
        s.name = str(j, "axis", label, i);
        // Either kind of name will do, and the runner makes the same choice again, trying the axis
        // first.
        if (!axisFromName(s.name) && !actionFromName(s.name))
            bad(label, i, "unknown axis or action \"" + s.name + "\"");
        s.number = num(j, "value", label, i);
    } else if (j.contains("look")) {
        s.kind = SimStep::Kind::Look;
        s.vec = vec(j, "look", label, i);
    } else if (j.contains("wheel")) {
        s.kind = SimStep::Kind::Wheel;
        s.number = num(j, "wheel", label, i);
    } else if (j.contains("press")) {
        s.kind = SimStep::Kind::Press;
        s.name = str(j, "press", label, i);
    } else if (j.contains("call")) {
        s.kind = SimStep::Kind::Call;
        const json& c = j["call"];
        if (!c.is_object()) bad(label, i, "\"call\" expects {target, component, op, arg}");
        s.name = str(c, "target", label, i);
        s.component = str(c, "component", label, i);
        s.op = str(c, "op", label, i);
        // Kept as JSON text and parsed again when the step runs, because how a string is to be
        // read depends on the operation, which is not known yet. No argument leaves the text
        // empty.
        if (c.contains("arg")) s.argJson = c["arg"].dump();
    } else if (j.contains("pointer")) {
        s.kind = SimStep::Kind::Pointer;
        s.name = str(j, "pointer", label, i);
        // Checked here because the runner takes any word other than press and drag for a release.
        if (s.name != "press" && s.name != "drag" && s.name != "release") bad(label, i, "pointer is press, drag or release");
        s.vec = vec(j, "position", label, i);
    } else if (j.contains("type")) {
        s.kind = SimStep::Kind::Type;
        s.name = str(j, "type", label, i);
        s.text = str(j, "text", label, i);
    } else if (j.contains("accel")) {
        s.kind = SimStep::Kind::Accel;
        s.vec = vec(j, "accel", label, i);
    } else if (j.contains("set")) {
        s.kind = SimStep::Kind::Set;
        s.name = str(j, "set", label, i);
        typedValue(j, s, label, i);
    } else if (j.contains("ads")) {
        s.kind = SimStep::Kind::Ads;
        s.name = str(j, "ads", label, i);
    } else if (j.contains("expect")) {
        s.kind = SimStep::Kind::Expect;
        const json& e = j["expect"];
        if (!e.is_object()) bad(label, i, "\"expect\" expects an object");
        if (e.contains("store")) {
            s.expectWhat = "store";
            s.name = str(e, "store", label, i);
            typedValue(e, s, label, i);
        } else if (e.contains("active")) {
            s.expectWhat = "active";
            s.name = str(e, "active", label, i);
            if (!e.contains("is") || !e["is"].is_boolean()) bad(label, i, "\"is\" expects a bool");
            s.flag = e["is"].get<bool>();
        } else if (e.contains("text")) {
            s.expectWhat = "text";
            s.name = str(e, "text", label, i);
            s.text = str(e, "is", label, i);
        } else if (e.contains("log")) {
            s.expectWhat = "log";
            s.text = str(e, "log", label, i);
        } else if (e.contains("scene")) {
            s.expectWhat = "scene";
            s.text = str(e, "scene", label, i);
        } else if (e.contains("sound")) {
            s.expectWhat = "sound";
            s.name = str(e, "sound", label, i);
            if (e.contains("count")) {
                // The upper limit keeps the cast to int below within range. Without "count" the
                // optional stays empty, which the runner reads as at least once.
                if (!e["count"].is_number_integer() || e["count"].get<long long>() < 0 ||
                    e["count"].get<long long>() > 1000000000)
                    bad(label, i, "\"count\" expects a whole number, 0 or more");
                s.count = int(e["count"].get<long long>());
            }
        } else if (e.contains("field")) {
            s.expectWhat = "field";
            s.name = str(e, "field", label, i);
            s.component = str(e, "component", label, i);
            s.fieldName = str(e, "name", label, i);
            if (!e.contains("is")) bad(label, i, "\"is\" expects the field's value");
            // Any JSON value will do, null and lists included, so it is kept as text and compared
            // with the field's own JSON form at run time.
            s.isJson = e["is"].dump();
            if (e.contains("within")) {
                s.within = num(e, "within", label, i);
                // A negative tolerance could not be met even by equal numbers.
                if (!(s.within >= 0)) bad(label, i, "\"within\" must not be negative");
            }
        } else {
            bad(label, i, "expect one of store, active, text, log, scene, sound, field");
        }
    } else {
        bad(label, i,
            "unknown step (key, pad, padAxis, axis, look, wheel, press, call, pointer, type, accel, set, ads, "
            "expect)");
    }
    return s;
}

}  // namespace

SimScript parseSimScript(const std::string& text, const std::string& label) {
    json root;
    try {
        // Whatever parseJson throws is passed on as a runtime_error with its message kept, so
        // callers have one type to handle for a script that cannot be read.
        root = parseJson(text, label);
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
    if (!root.is_array()) throw std::runtime_error(label + ": a script is a JSON list of steps");
    SimScript script;
    double lastAt = 0;
    for (size_t i = 0; i < root.size(); ++i) {
        try {
            // Errors raised by bad are runtime_errors, not JSON exceptions, so they pass the
            // handler below unchanged and are not labelled twice.
            script.steps.push_back(parseStep(root[i], label, i, lastAt));
        } catch (const json::exception& e) {
            // Each key is checked by its type before it is read; this keeps a slip from reaching
            // the tester as the library's bare message, without the step.
            bad(label, i, libraryMessage(e));
        }
    }
    return script;
}

}  // namespace tb
