#pragma once

#include <map>
#include <string>

namespace Quarlo::VarozIrivez {

// Versions of the publisher SDK's modules and the application's own entries, filled by the build.
class ZVCoreModules {
public:
    static const std::map<std::string, std::string>& Modules();
};

} // namespace Quarlo::VarozIrivez
