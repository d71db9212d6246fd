#pragma once

#include "sdk/core/config/ConfigNode.h"
#include "sdk/services/advertisements/AdvertisingIdentifierStatus.h"

#include <string>

namespace Velmora::Advertisements::Configuration {

// "ads": what an editor run answers for the advertising identifier; the device always asks the
// platform.
class AdvertisementsConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "ads";
    static constexpr const char* DefaultFileName = "Advertisements Config Node";

    AdvertisingIdentifierStatus editorAdvertisementIdentifierStatus{
        AdvertisingIdentifierStatus::NewRandomIdentifier(), "", true};

    std::string Key() const override { return ConfigKey; }
};

} // namespace Velmora::Advertisements::Configuration
