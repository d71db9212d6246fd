#pragma once

#include "platform/native/NativeInstance.h"

#include <string>
#include <string_view>

namespace Platform::Plugins {

// One fetched remote-configuration pair as the plug-in hands it out: an object with the public text
// fields "key" and "value".
class RemoteConfigEntry final : public Native::NativeInstance {
public:
    RemoteConfigEntry(std::string key, std::string value);
    Native::JValue Get(std::string_view field) override;

private:
    const std::string key_;
    const std::string value_;
};

} // namespace Platform::Plugins
