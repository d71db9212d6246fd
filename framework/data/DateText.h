#pragma once

#include "engine/core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tavrin {

// The 64-bit date text of the player record: the signed decimal of a moment's binary form.
struct DateText {
    static std::string Write(const Engine::DateTime& moment) { return std::to_string(moment.ToBinary()); }
    // Null when the text is no 64-bit number or names no moment.
    static std::optional<Engine::DateTime> Read(std::string_view text);
};

} // namespace Tavrin
