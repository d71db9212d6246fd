#pragma once

#include <cstdint>

namespace Velmora::FilteredLogger {

// Message severities as bit flags. A filter is a set of bits and accepts a message that shares a bit
// with it.
enum class Severity : int32_t {
    None = 0,
    Info = 1,
    Warning = 2,
    Error = 4,
    All = 7,
};

// What an unconfigured filter holds: every bit, so it stays open for severities added later.
inline constexpr Severity EverySeverity = static_cast<Severity>(2147483647);

constexpr Severity operator|(Severity a, Severity b) {
    return static_cast<Severity>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr Severity operator&(Severity a, Severity b) {
    return static_cast<Severity>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool SharesBit(Severity a, Severity b) {
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}

// Priority of a message given without one.
inline constexpr uint32_t DefaultPriority = 0;

} // namespace Velmora::FilteredLogger
