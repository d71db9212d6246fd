#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrin {

// The 64-bit date text of the player record: the signed decimal of a moment's binary form.
struct DateText {
    // The present local moment.
    static std::string Now();
    static std::string FromUtcTicks(int64_t utcTicks);
    // The local moment (ticks since 0001-01-01 in local time); null when the text is no 64-bit number.
    static std::optional<int64_t> ToLocalTicks(std::string_view text);
};

} // namespace Tavrin
