/*
 * Turns consent masks into text, for streams and for the stored-settings keys, so a renamed member
 * would no longer find its saved status.
 */
#include "sdk/services/privacy/ConsentType.h"

namespace Velmora::Privacy {

namespace {

const char* MemberName(ConsentType type) {
    switch (type) {
    case ConsentType::None:
        return "None";
    case ConsentType::PrivacyPolicy:
        return "PrivacyPolicy";
    case ConsentType::Analytics:
        return "Analytics";
    case ConsentType::Profiling:
        return "Profiling";
    case ConsentType::AdvertisingIdentifier:
        return "AdvertisingIdentifier";
    case ConsentType::Over16YearsOld:
        return "Over16YearsOld";
    case ConsentType::All:
        return "All";
    }
    // Combinations and unknown bits end here, so callers must be ready for null.
    return nullptr;
}

} // namespace

std::string ToString(ConsentType type) {
    if (const char* name = MemberName(type)) return name;
    // Bits that belong to no member cannot be named: the number stands for the whole value.
    if (!ContainsAll(ConsentType::All, type)) return std::to_string(static_cast<int32_t>(type));
    // A combination of known bits: 3 is 1 + 2 and gives "PrivacyPolicy, Analytics". None and All
    // were already answered by name above.
    std::string text;
    for (ConsentType single : SingleConsentTypes) {
        if (!SharesAny(type, single)) continue;
        if (!text.empty()) text += ", ";
        text += MemberName(single);
    }
    return text;
}

std::ostream& operator<<(std::ostream& os, ConsentType type) {
    return os << ToString(type);
}

} // namespace Velmora::Privacy
