#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace Velmora::Privacy {

// The answer to one consent type.
enum class ConsentStatus : int32_t {
    Unknown = 0, // never answered
    Granted = 1,
    Denied = 2,
};

// The member name; a number that is no member prints as the number.
std::string ToString(ConsentStatus status);
std::ostream& operator<<(std::ostream& os, ConsentStatus status);

} // namespace Velmora::Privacy
