#pragma once

#include "engine/text/Format.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Velmora::FilteredLogger {

// One argument of a deferred format: the engine's, so log lines and game texts format alike.
using FormatArg = Engine::FormatArg;

// A format and its arguments, kept on the caller's stack until an output accepts the message.
struct MessageArgs {
    // argsCount value meaning "use parameters".
    static constexpr int16_t UseParameters = 32767;

    std::string_view format;
    FormatArg arg1;
    FormatArg arg2;
    FormatArg arg3;
    int16_t argsCount = 0;
    std::span<const FormatArg> parameters;

    // The format unchanged for 0 (or any count other than 1, 2, 3 and UseParameters) arguments,
    // else the composite-formatted text ("{0}", "{1,-8}", "{2:F2}", "{{" and "}}" for braces).
    // A malformed placeholder or one beyond the arguments throws Engine::FormatException.
    std::string GetMessage() const;
};

} // namespace Velmora::FilteredLogger
