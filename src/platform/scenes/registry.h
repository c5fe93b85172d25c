#pragma once
// The component registry: every component type registers, once, its name, a factory, its field
// table and its bindable operations. The same table serves scene loading, `truckbay components`
// and tests. Defaults come from a default-constructed instance; a scene file sets what differs.
//
//   registry.add<ParkingManager>()
//       .field("sure", &ParkingManager::sure)
//       .op("Restart", &ParkingManager::Restart);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/scenes/field_traits.h"

namespace tb {

class Engine;

enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* argKindName(ArgKind kind);

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const FieldValue&)> call;
    // Set instead of `call` for operations of the object itself ("GameObject.SetActive").
    std::function<void(GameObject&, const FieldValue&)> callObject;
};

// The operations a UI event may call on the target object itself, as component "GameObject".
const OpInfo* findObjectOp(std::string_view name);

struct FieldInfo {
    std::string name;
    std::string type;
    std::function<void(Component&, const FieldValue&)> assign;
    std::function<FieldValue(const Component&)> read;
    FieldValue defaultValue;
    FieldValue::Kind strings = FieldValue::Kind::String;  // what a string in the file means here
    bool binding = false;                                   // a UI event (or a list of them)
    bool list = false;                                      // a list of values (type "list<...>")
};

struct ComponentInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // Run once a file has set every field of a component: checks what no single field can (a
    // model's node, say). Throws FieldError.
    std::function<void(Component&)> validate;

    const FieldInfo* findField(std::string_view n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const OpInfo* findOp(std::string_view n) const {
        for (const auto& o : ops)
            if (o.name == n) return &o;
        return nullptr;
    }
};

// A UI control's persistent event: which component's operation it calls, with which argument.
struct Binding {
    Ref<GameObject> target;
    std::string component;
    std::string op;
    FieldValue arg;
    const OpInfo* info = nullptr;

    // Calls the operation on the target's component; a missing target or component is logged.
    // `eventValue` stands in for an argument the file left out (a slider passes its value).
    void invoke(Log& log, const FieldValue& eventValue = FieldValue()) const;
};

template <>
struct FieldTraits<Binding> {
    static std::string typeName() { return "binding"; }
    static void assign(Binding& out, const FieldValue& v) {
        if (v.kind != FieldValue::Kind::Binding) throw FieldError{"expects a binding {target, component, op, arg}"};
        out.target = v.object;
        out.component = v.text;
        out.op = v.op ? v.op->name : std::string();
        out.info = v.op;
        out.arg = v.list.empty() ? FieldValue() : v.list.front();
    }
    static FieldValue toValue(const Binding& b) {
        FieldValue v;
        v.kind = FieldValue::Kind::Binding;
        v.object = b.target;
        v.text = b.component;
        v.op = b.info;
        v.list.push_back(b.arg);
        return v;
    }
};

namespace detail {
template <class T>
T argAs(const FieldCodec<T>& codec, const FieldValue& v) {
    T out{};
    if (v.kind == FieldValue::Kind::Null) return out;
    codec.assign(out, v);
    return out;
}
template <class A>
constexpr ArgKind argKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else return ArgKind::Object;
}
}  // namespace detail

template <class T>
class ComponentBuilder {
public:
    ComponentBuilder(ComponentInfo& info, EnumNames& enums) : info_(&info), enums_(&enums) {}

    template <class C, class V>
    ComponentBuilder& field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldCodec<V> codec(*enums_);
        FieldInfo f;
        f.name = std::move(name);
        f.type = codec.typeName();
        f.list = f.type.rfind("list<", 0) == 0;
        f.strings = StringMeaning<V>::kind;
        f.binding = std::is_same_v<V, Binding> || std::is_same_v<V, std::vector<Binding>>;
        f.assign = [member, codec](Component& c, const FieldValue& v) { codec.assign(static_cast<T&>(c).*member, v); };
        f.read = [member, codec](const Component& c) { return codec.toValue(static_cast<const T&>(c).*member); };
        T probe;
        f.defaultValue = codec.toValue(probe.*member);
        info_->fields.push_back(std::move(f));
        return *this;
    }

    template <class C, class R>
    ComponentBuilder& op(std::string name, R (C::*fn)()) {
        info_->ops.push_back({std::move(name), ArgKind::None,
                              [fn](Component& c, const FieldValue&) { (static_cast<T&>(c).*fn)(); },
                              {}});
        return *this;
    }
    template <class C, class R, class A>
    ComponentBuilder& op(std::string name, R (C::*fn)(A)) {
        FieldCodec<std::decay_t<A>> codec(*enums_);
        info_->ops.push_back({std::move(name), detail::argKindOf<A>(), [fn, codec](Component& c, const FieldValue& v) {
                                  (static_cast<T&>(c).*fn)(detail::argAs(codec, v));
                              },
                              {}});
        return *this;
    }

    // Checks the component once a file has set its fields; throws FieldError.
    template <class F>
    ComponentBuilder& validate(F check) {
        info_->validate = [check](Component& c) { check(static_cast<T&>(c)); };
        return *this;
    }

private:
    ComponentInfo* info_;
    EnumNames* enums_;
};

class Registry {
public:
    template <class T>
    ComponentBuilder<T> add(std::string name = typeNameOf<T>()) {
        auto info = std::make_unique<ComponentInfo>();
        info->name = name;
        info->create = [] {
            std::unique_ptr<Component> made(new T());
            made->frameHooks = frameHooksOf<T>();
            return made;
        };
        ComponentInfo& ref = *info;
        types_[name] = std::move(info);
        return ComponentBuilder<T>(ref, enums_);
    }
    template <class E>
    void enumeration(std::vector<std::string> names) {
        enums_.of<E>() = std::move(names);
    }

    const ComponentInfo* find(std::string_view name) const;
    const std::map<std::string, std::unique_ptr<ComponentInfo>, std::less<>>& all() const { return types_; }

    // Lets GameObject::sendMessage reach the operations registered here.
    void installMessages(Engine& engine) const;

private:
    std::map<std::string, std::unique_ptr<ComponentInfo>, std::less<>> types_;
    EnumNames enums_;
};

}  // namespace tb
