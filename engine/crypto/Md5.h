#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

using Md5Digest = std::array<uint8_t, 16>;

// MD5 of the given bytes (a text is digested as its bytes, i.e. UTF-8 for our strings).
Md5Digest Md5(std::string_view bytes);

// The same digest as 32 lower-case hexadecimal digits, two per byte in order.
std::string Md5Hex(std::string_view bytes);

} // namespace Engine
