#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Velmora::Utility {

class CryptographyUtility {
public:
    // The MD5 digest as 32 lower-case hexadecimal digits; a text is digested as its UTF-8 bytes.
    static std::string MD5(std::string_view text);
    static std::string MD5(std::span<const uint8_t> bytes);
};

} // namespace Velmora::Utility
