#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

namespace Velmora::Privacy {

// What a consent is about. A bit set: asks and writes take several types at once.
enum class ConsentType : int32_t {
    None = 0,
    PrivacyPolicy = 1,
    Analytics = 2,
    Profiling = 4,
    AdvertisingIdentifier = 8,
    Over16YearsOld = 16,
    All = 31,
};

constexpr ConsentType operator|(ConsentType a, ConsentType b) {
    return static_cast<ConsentType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ConsentType operator&(ConsentType a, ConsentType b) {
    return static_cast<ConsentType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr ConsentType operator~(ConsentType a) {
    return static_cast<ConsentType>(~static_cast<int32_t>(a));
}
constexpr ConsentType& operator|=(ConsentType& a, ConsentType b) {
    return a = a | b;
}
constexpr ConsentType& operator&=(ConsentType& a, ConsentType b) {
    return a = a & b;
}

// True when `set` holds at least one type of `types`.
constexpr bool SharesAny(ConsentType set, ConsentType types) {
    return (set & types) != ConsentType::None;
}
// True when `set` holds every type of `types`.
constexpr bool ContainsAll(ConsentType set, ConsentType types) {
    return (set & types) == types;
}

// The five single types in ascending value order.
constexpr std::array<ConsentType, 5> SingleConsentTypes = {
    ConsentType::PrivacyPolicy, ConsentType::Analytics, ConsentType::Profiling,
    ConsentType::AdvertisingIdentifier, ConsentType::Over16YearsOld};

constexpr bool IsSingleConsentType(ConsentType type) {
    for (ConsentType single : SingleConsentTypes)
        if (type == single) return true;
    return false;
}

// The member name; a combination lists its members in ascending order, joined by ", " (31 is "All").
std::string ToString(ConsentType type);
std::ostream& operator<<(std::ostream& os, ConsentType type);

} // namespace Velmora::Privacy
