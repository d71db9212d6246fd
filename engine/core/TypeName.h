#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// The readable C++ name of a type ("Engine::Transform"), for log lines.
std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);

} // namespace Engine
