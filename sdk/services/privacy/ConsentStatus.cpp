/*
 * Turns a consent status into text, with the stream operator built on ToString so that both print
 * alike.
 */
#include "sdk/services/privacy/ConsentStatus.h"

namespace Velmora::Privacy {

std::string ToString(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Unknown:
        return "Unknown";
    case ConsentStatus::Granted:
        return "Granted";
    case ConsentStatus::Denied:
        return "Denied";
    }
    // Reached by a number cast to the enum: 7 prints as "7".
    return std::to_string(static_cast<int32_t>(status));
}

std::ostream& operator<<(std::ostream& os, ConsentStatus status) {
    return os << ToString(status);
}

} // namespace Velmora::Privacy
