#pragma once

#include "engine/text/Format.h"

#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Globalization {

using Engine::FormatException;

// Composite formatting of texts through the engine's one formatter: "{n}", "{n,alignment}" (blank
// padding, on the right when negative), "{n:format}" (the format is ignored for texts), "{{" and "}}".
// Throws FormatException for an index at or beyond the values, a malformed placeholder or a stray
// brace.
inline std::string FormatTexts(std::string_view format, const std::vector<std::string>& values) {
    std::vector<Engine::FormatArg> args;
    args.reserve(values.size());
    for (const std::string& value : values)
        args.emplace_back(value);
    return Engine::Invariant::FormatList(format, args);
}

} // namespace Velmora::Globalization
