/*
 * Turns a compiler's type name into the bare class name, so tb::Transform reads "Transform"; if
 * demangling fails, the raw name is used.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tb {

std::string demangledTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string name = status == 0 && raw ? raw.get() : type.name();
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace tb
