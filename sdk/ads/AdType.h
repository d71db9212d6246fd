#pragma once

#include <string>

namespace Quarlo::VarozIrivez {

// Advert kind of advert analytics; the member's name is the "ad_type" text.
enum class AdType { interstitial = 0, rewarded = 1, banner = 2 };

inline std::string ToString(AdType type) {
    switch (type) {
    case AdType::interstitial:
        return "interstitial";
    case AdType::rewarded:
        return "rewarded";
    case AdType::banner:
        return "banner";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace Quarlo::VarozIrivez
