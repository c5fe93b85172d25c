/*
 * Looks up component types and their operations by name, and runs operations for messages and UI
 * events. A message is matched against the component's type at each send and runs only an
 * operation without an argument. A UI event runs the operation its Binding already points to,
 * after checking that the target and component still exist.
 */
#include "platform/scenes/registry.h"

#include "platform/core/engine.h"

namespace tb {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
    return "?";
}

const OpInfo* findObjectOp(std::string_view name) {
    // A static, since bindings keep the returned pointer as `info`. It fills `callObject`, which
    // Binding::invoke tests first. A value that is not a Bool deactivates the object.
    static const OpInfo setActive{"SetActive", ArgKind::Bool, nullptr, [](GameObject& o, const FieldValue& v) {
                                      o.setActive(v.kind == FieldValue::Kind::Bool && v.boolean);
                                  }};
    return name == setActive.name ? &setActive : nullptr;
}

const ComponentInfo* Registry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

void Registry::installMessages(Engine& engine) const {
    // The handler keeps `this`, so the registry must outlive its use by the engine.
    engine.messageHandler = [this](Component& c, std::string_view message) {
        const ComponentInfo* info = find(c.typeName());
        const OpInfo* op = info ? info->findOp(message) : nullptr;
        if (!op || op->arg != ArgKind::None) return false;
        op->call(c, FieldValue());
        return true;
    };
}

void Binding::invoke(Log& log, const FieldValue& eventValue) const {
    GameObject* o = target.get();
    if (!o || !info) {
        log.error("UI event " + component + "." + op + ": its target is missing");
        return;
    }
    // An object argument destroyed since the scene loaded reads as empty; the operations that
    // take one act on it, so the call is skipped rather than handed nothing.
    if (arg.kind == FieldValue::Kind::Object && !arg.object) {
        log.error("UI event " + component + "." + op + " on " + o->path() + ": its object argument was destroyed");
        return;
    }
    if (info->callObject) {
        info->callObject(*o, arg.kind == FieldValue::Kind::Null ? eventValue : arg);
        return;
    }
    Component* c = o->getComponent(component);
    if (!c) {
        log.error("UI event " + component + "." + op + ": " + o->path() + " has no " + component);
        return;
    }
    // A Null `arg` takes the event's value, except for an Object operation, which gets the Null as
    // a default-constructed argument.
    info->call(*c, arg.kind == FieldValue::Kind::Null && info->arg != ArgKind::Object ? eventValue : arg);
}

}  // namespace tb
