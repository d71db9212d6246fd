#pragma once

#include <string>

namespace Velmora::Data::Config {

// The MD5 (32 lower-case hexadecimal digits) of the configuration text shipped with this build,
// generated at build time. Registered as "Velmora.Data.Config.ConfigHash" with the static field
// "HashValue".
class ConfigHash {
public:
    static std::string HashValue;
};

} // namespace Velmora::Data::Config
