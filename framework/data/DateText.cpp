#include "framework/data/DateText.h"

#include "framework/detail/Interim.h"

#include <charconv>

namespace Tavrin {

std::string DateText::Now() {
    return FromUtcTicks(Interim::UtcNowTicks());
}

std::string DateText::FromUtcTicks(int64_t utcTicks) {
    return std::to_string(Interim::ToBinaryLocal(utcTicks));
}

std::optional<int64_t> DateText::ToLocalTicks(std::string_view text) {
    int64_t binary = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return Interim::FromBinaryToLocalTicks(binary);
}

} // namespace Tavrin
