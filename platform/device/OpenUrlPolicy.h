#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Which addresses may be handed to the browser: absolute http or https URLs with a host, without
// control characters, at most kMaxOpenUrlLength bytes.
inline constexpr std::size_t kMaxOpenUrlLength = 8192;

// Why the address is refused, or nothing when it may be opened.
std::optional<std::string> OpenUrlRefusal(std::string_view url);

// The address for a log line: control characters as \xNN, cut after 256 bytes.
std::string PrintableUrl(std::string_view url);

} // namespace Platform
