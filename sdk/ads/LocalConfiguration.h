#pragma once

#include <map>
#include <optional>
#include <string>

namespace Quarlo::VarozIrivez {

// Reads the facade's local configuration, a property-list document: a dictionary whose values are
// used as text (booleans "TRUE" / "FALSE", numbers in invariant form, other values empty). None when
// the text does not parse or is not a dictionary.
std::optional<std::map<std::string, std::string>> ParseLocalConfiguration(const std::string& text);

} // namespace Quarlo::VarozIrivez
