#include "sdk/core/logging/MessageArgs.h"

namespace Velmora::FilteredLogger {

std::string MessageArgs::GetMessage() const {
    using Engine::Invariant::FormatList;
    switch (argsCount) {
    case 1: {
        const FormatArg a[] = {arg1};
        return FormatList(format, a);
    }
    case 2: {
        const FormatArg a[] = {arg1, arg2};
        return FormatList(format, a);
    }
    case 3: {
        const FormatArg a[] = {arg1, arg2, arg3};
        return FormatList(format, a);
    }
    case UseParameters:
        return FormatList(format, parameters);
    default:
        return std::string(format);
    }
}

} // namespace Velmora::FilteredLogger
