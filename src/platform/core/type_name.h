#pragma once
// The name a component type is known by in scenes and logs: its class name without namespaces.
#include <string>
#include <typeinfo>

namespace tb {

std::string demangledTypeName(const std::type_info& type);

template <class T>
const std::string& typeNameOf() {
    static const std::string name = demangledTypeName(typeid(T));
    return name;
}

}  // namespace tb
