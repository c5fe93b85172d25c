#pragma once
// A field's value on its way between a scene file and a component: what the file said, with
// references already resolved to live objects. Kept free of any JSON type so that the many
// files that register components stay cheap to compile.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tb {

class GameObject;
class Prefab;
struct OpInfo;

struct FieldValue {
    enum class Kind { Null, Bool, Number, String, Vector, Object, Material, Prefab, Clip, List, Binding };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    bool integral = false;  // the file wrote a whole number
    std::string text;
    float vec[4] = {0, 0, 0, 1};
    int vecSize = 0;
    // Held as a Ref: a binding keeps its argument for the life of the scene, and the object it
    // names may be destroyed before the button is pressed.
    Ref<GameObject> object;
    std::shared_ptr<Material> material;
    std::shared_ptr<const Prefab> prefab;
    std::shared_ptr<AudioClip> clip;
    std::vector<FieldValue> list;
    const OpInfo* op = nullptr;  // a binding's resolved operation

    static FieldValue null() { return {}; }
    static FieldValue fromBool(bool b) {
        FieldValue v;
        v.kind = Kind::Bool;
        v.boolean = b;
        return v;
    }
    static FieldValue fromNumber(double d, bool whole) {
        FieldValue v;
        v.kind = Kind::Number;
        v.number = d;
        v.integral = whole;
        return v;
    }
    static FieldValue fromString(std::string s) {
        FieldValue v;
        v.kind = Kind::String;
        v.text = std::move(s);
        return v;
    }
};

// Thrown by field conversions; the loader adds the file, the object path and the field. A
// std::exception, so that an argument that does not fit an operation reaches the log as itself.
struct FieldError : std::exception {
    explicit FieldError(std::string text) : message(std::move(text)) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;
};

}  // namespace tb
