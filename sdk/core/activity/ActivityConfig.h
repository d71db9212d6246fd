#pragma once

#include "sdk/core/config/ConfigNode.h"

#include <string>

namespace Velmora {

// "activityConfig": the key of the state that stands for the activity.
class ActivityConfig : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "activityConfig";
    static constexpr const char* DefaultFileName = "Activity Config Node";

    std::string activityStateKey = "activity";

    std::string Key() const override { return ConfigKey; }
};

} // namespace Velmora
