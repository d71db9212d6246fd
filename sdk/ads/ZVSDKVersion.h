#pragma once

namespace Quarlo::VarozIrivez {

// The facade's version text.
class ZVSDKVersion {
public:
    static constexpr const char* Version = "1.35.0 - ALMAX";
};

} // namespace Quarlo::VarozIrivez
