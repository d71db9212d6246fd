#pragma once

#include <string>

namespace Velmora::Diagnostics {

// A keyed stopwatch that logs the time between the start and the end of a measured execution.
class Performance {
public:
    static void StartExecution(const std::string& key);
    static void EndExecution(const std::string& key);
};

} // namespace Velmora::Diagnostics
