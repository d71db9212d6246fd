/*
 * Both overloads pass the type's mangled runtime name through the C++ ABI demangler.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Engine {

namespace {
std::string Demangle(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A name that cannot be demangled comes back unchanged.
    std::string out = status == 0 && demangled ? demangled : mangled;
    // The buffer was malloc'ed for the caller; `out` holds a copy, and freeing null does nothing.
    std::free(demangled);
    return out;
}
} // namespace

std::string TypeName(const std::type_info& type) {
    return Demangle(type.name());
}
std::string TypeName(std::type_index type) {
    return Demangle(type.name());
}

} // namespace Engine
