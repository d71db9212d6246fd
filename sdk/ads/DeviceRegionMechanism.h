#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Quarlo::VarozIrivez {

// The device country, from the native utility plug-in's alpha-3 code to ISO 3166-1 alpha-2.
class DeviceRegionMechanism : public Engine::Component {
public:
    // Empty when the plug-in cannot tell or the code is outside the table.
    std::string GetDeviceLocalization() const;
    static std::string ToAlpha2(const std::string& alpha3);
};

} // namespace Quarlo::VarozIrivez
