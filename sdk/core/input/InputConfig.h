#pragma once

#include "sdk/core/config/ConfigNode.h"

namespace Velmora::Input {

// "inputConfig": whether the input service makes the scene's event dispatcher.
class InputConfig : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "inputConfig";
    static constexpr const char* DefaultFileName = "Input Config Node";

    bool createEventSystem = true;

    std::string Key() const override { return ConfigKey; }
    bool SupportsGoogleSheets() const override { return false; }
};

} // namespace Velmora::Input
