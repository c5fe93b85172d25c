/*
 * Converts between typed C++ fields and FieldValue, checking the kind, size and range of what it
 * reads. Callers go through FieldCodec, which forwards to FieldTraits for ordinary types and
 * handles enumerations itself, because their names live in an EnumNames object rather than in the
 * type. Lists recurse into the traits or codec of their items. StringMeaning belongs to the step
 * before: it says what a written string stands for, so that it can be resolved to an object,
 * material, prefab or clip before assign sees it. Bad input is reported by throwing FieldError.
 */
#pragma once
// How each kind of component field is read from a FieldValue and written back. One
// specialisation per kind; lists and references compose.
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/type_name.h"
#include "platform/scenes/field_value.h"

namespace tb {

// Declared but not defined, so a field of an unsupported type fails to compile instead of failing
// at load. The Enable parameter is there for specialisations that cover a whole family of types
// through enable_if.
template <class T, class Enable = void>
struct FieldTraits;

// Names of each enumeration's values, in value order, for files that write names. The registry
// keeps them, so that two registries side by side (two engines in one test) do not share them.
class EnumNames {
public:
    // Empty until the enumeration's names are registered; the reference stays valid.
    template <class E>
    std::vector<std::string>& of() {
        // The first request for an enumeration creates its empty list, so a codec can be built
        // before the names are registered.
        return names_[std::type_index(typeid(E))];
    }

private:
    // FieldCodec keeps pointers to these lists. A std::map leaves its elements in place as others
    // are added; a container that moves them would leave those pointers dangling. For the same
    // reason this object has to outlive the codecs.
    std::map<std::type_index, std::vector<std::string>> names_;
};

namespace detail {
inline const char* kindName(FieldValue::Kind k) {
    switch (k) {
        case FieldValue::Kind::Null: return "null";
        case FieldValue::Kind::Bool: return "a bool";
        case FieldValue::Kind::Number: return "a number";
        case FieldValue::Kind::String: return "a string";
        case FieldValue::Kind::Vector: return "a vector";
        case FieldValue::Kind::Object: return "an object reference";
        case FieldValue::Kind::Material: return "a material";
        case FieldValue::Kind::Prefab: return "a prefab";
        case FieldValue::Kind::Clip: return "a sound clip";
        case FieldValue::Kind::List: return "a list";
        case FieldValue::Kind::Binding: return "a binding";
    }
    // Reached just for a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new kind has no text.
    return "?";
}
// Callers carry on without a return after this, so it has to throw. A number given to a bool field
// reads "expects a bool, got a number".
[[noreturn]] inline void wrongKind(const char* expected, const FieldValue& v) {
    throw FieldError{std::string("expects ") + expected + ", got " + kindName(v.kind)};
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static std::string typeName() { return "bool"; }
    static void assign(bool& out, const FieldValue& v) {
        if (v.kind != FieldValue::Kind::Bool) detail::wrongKind("a bool", v);
        out = v.boolean;
    }
    static FieldValue toValue(bool b) { return FieldValue::fromBool(b); }
};

template <class I>
struct FieldTraits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    // Named by size alone: narrow and unsigned types also show as "int".
    static std::string typeName() { return sizeof(I) > 4 ? "long" : "int"; }
    static void assign(I& out, const FieldValue& v) {
        if (v.kind != FieldValue::Kind::Number) detail::wrongKind("a whole number", v);
        // The integral flag counts as well as the value: a number not marked integral is refused
        // even if it has no fraction. NaN is caught here too, as it differs from its own floor.
        if (!v.integral || v.number != std::floor(v.number)) throw FieldError{"expects a whole number"};
        // The limits are those of the field's own type: an 8-bit unsigned field refuses 300 and -1
        // here rather than wrapping them.
        if (v.number < double(std::numeric_limits<I>::min()) || v.number > double(std::numeric_limits<I>::max()))
            throw FieldError{"number out of range for " + typeName()};
        out = static_cast<I>(v.number);
    }
    // The true marks the number as integral, without which assign would not take it back.
    static FieldValue toValue(I i) { return FieldValue::fromNumber(double(i), true); }
};

template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string typeName() { return "float"; }
    static void assign(F& out, const FieldValue& v) {
        if (v.kind != FieldValue::Kind::Number) detail::wrongKind("a number", v);
        // The integral flag is not looked at, so a whole number is fine for a float field. The
        // reverse does not hold: toValue marks its numbers as not integral, and an integer field
        // refuses them.
        out = static_cast<F>(v.number);
    }
    static FieldValue toValue(F f) { return FieldValue::fromNumber(double(f), false); }
};

template <>
struct FieldTraits<std::string> {
    static std::string typeName() { return "string"; }
    static void assign(std::string& out, const FieldValue& v) {
        if (v.kind != FieldValue::Kind::String) detail::wrongKind("a string", v);
        out = v.text;
    }
    static FieldValue toValue(const std::string& s) { return FieldValue::fromString(s); }
};

namespace detail {
// Both sizes are inclusive. A vector of the wrong length is reported like a wrong kind, so three
// numbers for a Vec2 give "expects [x, y], got a vector".
inline void vectorOf(const FieldValue& v, int minSize, int maxSize, const char* what) {
    if (v.kind != FieldValue::Kind::Vector || v.vecSize < minSize || v.vecSize > maxSize) wrongKind(what, v);
}
// Counts up from the vecSize of a fresh FieldValue, which has to be zero. The callers here pass
// two to four numbers, and a longer list must still fit in vec.
inline FieldValue vectorValue(std::initializer_list<float> xs) {
    FieldValue v;
    v.kind = FieldValue::Kind::Vector;
    for (float x : xs) v.vec[v.vecSize++] = x;
    return v;
}
}  // namespace detail

template <>
struct FieldTraits<Vec2> {
    static std::string typeName() { return "Vec2"; }
    static void assign(Vec2& out, const FieldValue& v) {
        detail::vectorOf(v, 2, 2, "[x, y]");
        out = {v.vec[0], v.vec[1]};
    }
    static FieldValue toValue(Vec2 p) { return detail::vectorValue({p.x, p.y}); }
};

template <>
struct FieldTraits<Vec3> {
    static std::string typeName() { return "Vec3"; }
    static void assign(Vec3& out, const FieldValue& v) {
        detail::vectorOf(v, 3, 3, "[x, y, z]");
        out = {v.vec[0], v.vec[1], v.vec[2]};
    }
    static FieldValue toValue(Vec3 p) { return detail::vectorValue({p.x, p.y, p.z}); }
};

// Rotations are written as euler degrees.
template <>
struct FieldTraits<Quat> {
    static std::string typeName() { return "rotation"; }
    static void assign(Quat& out, const FieldValue& v) {
        detail::vectorOf(v, 3, 3, "euler degrees [x, y, z]");
        out = Quat::euler(v.vec[0], v.vec[1], v.vec[2]);
    }
    // Several euler triples can describe one rotation, so the angles written may differ from those
    // once read while meaning the same turn.
    static FieldValue toValue(Quat q) {
        Vec3 e = q.eulerAngles();
        return detail::vectorValue({e.x, e.y, e.z});
    }
};

template <>
struct FieldTraits<Color> {
    static std::string typeName() { return "Color"; }
    static void assign(Color& out, const FieldValue& v) {
        detail::vectorOf(v, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
        // Three components mean opaque. Writing gives all four, so [1, 0, 0] comes back as [1, 0,
        // 0, 1].
        out = {v.vec[0], v.vec[1], v.vec[2], v.vecSize == 4 ? v.vec[3] : 1.0f};
    }
    static FieldValue toValue(Color c) { return detail::vectorValue({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldTraits<Ref<GameObject>> {
    static std::string typeName() { return "GameObject"; }
    // Expects a reference that is already resolved: a path still held as a string is refused. Null
    // is valid and clears the field.
    static void assign(Ref<GameObject>& out, const FieldValue& v) {
        if (v.kind == FieldValue::Kind::Null) {
            out = nullptr;
            return;
        }
        if (v.kind != FieldValue::Kind::Object) detail::wrongKind("an object path", v);
        out = v.object;
    }
    // An empty reference returns the default FieldValue, which has to be of kind Null for assign
    // to read it back as empty.
    static FieldValue toValue(const Ref<GameObject>& r) {
        FieldValue v;
        if (r) {
            v.kind = FieldValue::Kind::Object;
            v.object = r;
        }
        return v;
    }
};

template <>
struct FieldTraits<Ref<Transform>> {
    static std::string typeName() { return "Transform"; }
    static void assign(Ref<Transform>& out, const FieldValue& v) {
        Ref<GameObject> o;
        FieldTraits<Ref<GameObject>>::assign(o, v);
        // Files name the object, not its transform, so reading and writing both go through the
        // GameObject traits and share their checks.
        out = o ? &o->transform() : nullptr;
    }
    static FieldValue toValue(const Ref<Transform>& r) {
        return FieldTraits<Ref<GameObject>>::toValue(r ? &r->gameObject() : nullptr);
    }
};

// A reference to a component: the file names the object, which must carry one of that type.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static std::string typeName() { return typeNameOf<C>(); }
    static void assign(Ref<C>& out, const FieldValue& v) {
        Ref<GameObject> o;
        FieldTraits<Ref<GameObject>>::assign(o, v);
        if (!o) {
            out = nullptr;
            return;
        }
        // The object stands for the component in the file, so getComponent decides which one is
        // meant.
        C* c = o->getComponent<C>();
        // An object without the component is an error and not a null, so a wrong reference shows
        // up at load instead of looking like a field left empty on purpose.
        if (!c) throw FieldError{"dangling reference: " + o->path() + " has no " + typeNameOf<C>()};
        out = c;
    }
    static FieldValue toValue(const Ref<C>& r) {
        return FieldTraits<Ref<GameObject>>::toValue(r ? &r->gameObject() : nullptr);
    }
};

template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static std::string typeName() { return "Material"; }
    static void assign(std::shared_ptr<Material>& out, const FieldValue& v) {
        if (v.kind == FieldValue::Kind::Null) out = nullptr;
        else if (v.kind == FieldValue::Kind::Material) out = v.material;
        else detail::wrongKind("a material name", v);
    }
    // Reading and writing are not mirror images: this gives the name as a String, while assign
    // takes a resolved Material and refuses a String. The name has to be looked up in between, as
    // StringMeaning tells the loader. Prefabs and sound clips work the same way.
    static FieldValue toValue(const std::shared_ptr<Material>& m) {
        if (!m) return {};
        FieldValue v = FieldValue::fromString(m->name);
        return v;
    }
};

template <>
struct FieldTraits<std::shared_ptr<const Prefab>> {
    static std::string typeName() { return "Prefab"; }
    static void assign(std::shared_ptr<const Prefab>& out, const FieldValue& v) {
        if (v.kind == FieldValue::Kind::Null) out = nullptr;
        else if (v.kind == FieldValue::Kind::Prefab) out = v.prefab;
        else detail::wrongKind("a prefab name", v);
    }
    static FieldValue toValue(const std::shared_ptr<const Prefab>& p) {
        // Writes the name alone; the prefab's contents are not part of the field's value.
        return p ? FieldValue::fromString(p->name()) : FieldValue();
    }
};

template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
    static std::string typeName() { return "AudioClip"; }
    static void assign(std::shared_ptr<AudioClip>& out, const FieldValue& v) {
        if (v.kind == FieldValue::Kind::Null) out = nullptr;
        else if (v.kind == FieldValue::Kind::Clip) out = v.clip;
        else detail::wrongKind("a sound clip name", v);
    }
    static FieldValue toValue(const std::shared_ptr<AudioClip>& c) {
        return c ? FieldValue::fromString(c->name) : FieldValue();
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string typeName() { return "list<" + FieldTraits<T>::typeName() + ">"; }
    static void assign(std::vector<T>& out, const FieldValue& v) {
        if (v.kind != FieldValue::Kind::List) detail::wrongKind("a list", v);
        // Filled aside and moved in at the end, so a bad item leaves the field's old list as it
        // was. The items are default-constructed first, and assign needs a real T& to each, which
        // rules out std::vector<bool> with its proxy elements.
        std::vector<T> items(v.list.size());
        for (size_t i = 0; i < v.list.size(); ++i) {
            try {
                FieldTraits<T>::assign(items[i], v.list[i]);
            } catch (FieldError& e) {
                // Each level of nesting puts its index in front, so a bad number in a list of
                // lists reads "[2] [0] expects a number, got a string". Indices count from 0.
                throw FieldError{"[" + std::to_string(i) + "] " + e.message};
            }
        }
        out = std::move(items);
    }
    static FieldValue toValue(const std::vector<T>& items) {
        FieldValue v;
        v.kind = FieldValue::Kind::List;
        for (const auto& i : items) v.list.push_back(FieldTraits<T>::toValue(i));
        return v;
    }
};

// What the registry reads and writes a field or an operation's argument of type T with: its
// FieldTraits, or for an enumeration the names the registry holds for it.
template <class T>
struct FieldCodec {
    // Ignores the names, but takes them so that a codec of any type is built in the same way.
    explicit FieldCodec(EnumNames&) {}
    std::string typeName() const { return FieldTraits<T>::typeName(); }
    void assign(T& out, const FieldValue& v) const { FieldTraits<T>::assign(out, v); }
    FieldValue toValue(const T& t) const { return FieldTraits<T>::toValue(t); }
};

// An enumeration is written by name once its names are registered, else by number.
template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    explicit FieldCodec(EnumNames& enums) : names(&enums.of<E>()) {}
    // Read at each call: names registered after the field still hold when a file is loaded.
    const std::vector<std::string>* names;

    std::string typeName() const {
        std::string t = "enum " + typeNameOf<E>();
        // Lists the allowed names after the type, a space before the first and bars between the
        // rest, as in "low|mid|high". With no names registered the type name stands alone.
        for (size_t i = 0; i < names->size(); ++i) t += (i ? "|" : " ") + (*names)[i];
        return t;
    }
    void assign(E& out, const FieldValue& v) const {
        if (v.kind == FieldValue::Kind::String) {
            // A name's position is its value, so the names must follow enumerators that run from 0
            // without gaps. If a name occurs twice, the first position wins.
            for (size_t i = 0; i < names->size(); ++i)
                if ((*names)[i] == v.text) {
                    out = static_cast<E>(i);
                    return;
                }
            throw FieldError{"\"" + v.text + "\" is not a value of " + typeNameOf<E>()};
        }
        int i = 0;
        // Numbers stay accepted after names are registered. Any other kind fails here with the
        // integer's message.
        FieldTraits<int>::assign(i, v);
        // With three names, 0 to 2 pass and 3 is refused. Without names there is nothing to check
        // against, so any int is taken.
        if (!names->empty() && (i < 0 || size_t(i) >= names->size()))
            throw FieldError{std::to_string(i) + " is not a value of " + typeNameOf<E>()};
        out = static_cast<E>(i);
    }
    FieldValue toValue(E e) const {
        auto i = static_cast<size_t>(e);
        // While no names are registered the test fails for every value, so the number is written,
        // marked integral for assign to accept.
        return i < names->size() ? FieldValue::fromString((*names)[i]) : FieldValue::fromNumber(double(i), true);
    }
};

// A list of an enumeration's values, each by name.
template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<std::vector<E>> {
    // Enumeration lists need a codec of their own: the general one would go to FieldTraits<E>,
    // which does not exist for enumerations and could not reach the names. The item codec shares
    // the pointer to them, so later registrations count here as well.
    explicit FieldCodec(EnumNames& enums) : item(enums) {}
    FieldCodec<E> item;

    std::string typeName() const { return "list<" + item.typeName() + ">"; }
    void assign(std::vector<E>& out, const FieldValue& v) const {
        if (v.kind != FieldValue::Kind::List) detail::wrongKind("a list", v);
        std::vector<E> items(v.list.size());
        for (size_t i = 0; i < v.list.size(); ++i) {
            try {
                item.assign(items[i], v.list[i]);
            } catch (FieldError& e) {
                throw FieldError{"[" + std::to_string(i) + "] " + e.message};
            }
        }
        out = std::move(items);
    }
    FieldValue toValue(const std::vector<E>& items) const {
        FieldValue v;
        v.kind = FieldValue::Kind::List;
        for (E e : items) v.list.push_back(item.toValue(e));
        return v;
    }
};

// How the loader reads a string written for a field of this type: a plain string, an object
// path, or the name of a material, prefab or sound clip.
template <class T>
struct StringMeaning {
    // The fallback, which also covers enumerations, whose codec matches the text against the
    // names. A string written for a number or a bool stays a String too, and their assign then
    // refuses it.
    static constexpr FieldValue::Kind kind = FieldValue::Kind::String;
};
// Covers objects, transforms and components alike, since a file names the object for each of them.
template <class T>
struct StringMeaning<Ref<T>> {
    static constexpr FieldValue::Kind kind = FieldValue::Kind::Object;
};
template <>
struct StringMeaning<std::shared_ptr<Material>> {
    // Must be the kind that the type's assign accepts; the two have to change together.
    static constexpr FieldValue::Kind kind = FieldValue::Kind::Material;
};
template <>
struct StringMeaning<std::shared_ptr<const Prefab>> {
    static constexpr FieldValue::Kind kind = FieldValue::Kind::Prefab;
};
template <>
struct StringMeaning<std::shared_ptr<AudioClip>> {
    static constexpr FieldValue::Kind kind = FieldValue::Kind::Clip;
};
template <class T>
struct StringMeaning<std::vector<T>> {
    // A list has the meaning of its items, however deeply nested: for a list of Ref the answer is
    // Object, so each string inside it is read as an object path.
    static constexpr FieldValue::Kind kind = StringMeaning<T>::kind;
};

}  // namespace tb
