#pragma once

#include "sdk/core/config/ConfigNode.h"

namespace Velmora::Config {

// "diagnostics": whether failures reported through the throw point are thrown or only logged.
class DiagnosticsConfig : public ConfigNode {
public:
    static constexpr const char* ConfigKey = "diagnostics";
    static constexpr const char* DefaultFileName = "Diagnostics Config Node";

    bool throwExceptions = true;

    std::string Key() const override { return ConfigKey; }
    bool SupportsGoogleSheets() const override { return false; }
};

} // namespace Velmora::Config
