/*
 * Turns stored date text back into a moment; text that is no number and a number outside the
 * moment range both give an empty result.
 */
#include "framework/data/DateText.h"

#include "engine/text/Parse.h"

#include <stdexcept>

namespace Tavrin {

std::optional<Engine::DateTime> DateText::Read(std::string_view text) {
    int64_t binary = 0;
    if (Engine::Invariant::TryParse(text, binary) != Engine::Invariant::ParseResult::Ok) return std::nullopt;
    try {
        return Engine::DateTime::FromBinary(binary);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace Tavrin
