#pragma once

#include "sdk/core/config/ConfigNode.h"

#include <string>

namespace Velmora::Initialization {

// "PluginsRemoteHandlerConfig": where the remote configuration keeps the patch of the local one.
class PluginsRemoteHandlerConfig : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "PluginsRemoteHandlerConfig";
    static constexpr const char* DefaultFileName = "Plugins Remote Handler Config";

    std::string coreDiffKey = "CORE_CONFIG_DIFF";

    std::string Key() const override { return ConfigKey; }
};

} // namespace Velmora::Initialization
