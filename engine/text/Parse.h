#pragma once

// Culture-invariant reading of numbers and booleans from text, never through the process locale.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/text/Format.h"

namespace Engine {

// A number that is well formed but does not fit its type.
class OverflowException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Invariant {

// Each form accepts white space before and after the value.
//   integers  an optional sign and decimal digits ("-12", "+7"); nothing else
//   floats    an optional sign, digits with an optional point and exponent ("1.5", ".5", "2e-3",
//             "1,000.5": commas group the whole part); "inf", "nan" and values beyond the type's
//             range are refused, values too small for it read as zero
//   booleans  "True" or "False" in any letter case
enum class ParseResult { Ok, Malformed, Overflow };
ParseResult TryParse(std::string_view text, int32_t& out);
ParseResult TryParse(std::string_view text, int64_t& out);
ParseResult TryParse(std::string_view text, float& out);
ParseResult TryParse(std::string_view text, double& out);
ParseResult TryParse(std::string_view text, bool& out);

// The same, throwing FormatException (malformed, the message quotes the text) or OverflowException.
int32_t ParseInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
bool ParseBool(std::string_view text);

} // namespace Invariant

} // namespace Engine
