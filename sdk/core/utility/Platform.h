#pragma once

#include "engine/events/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace Velmora {

// The build platform code, from the text resource "Core/BuildDefines/platformInfo".
class Platform {
public:
    static constexpr int MissingPlatformFile = -2;
    static constexpr int Unknown = 0;
    static constexpr int iOS = 1;
    static constexpr int tvOS = 2;
    static constexpr int Android = 3;
    static constexpr int Amazon = 4;
    static constexpr int Windows = 5;
    static constexpr int WSAPlayer = 5;
    static constexpr int macOS = 7;
    static constexpr int WindowsStandalone = 8;
    static constexpr int Linux = 9;
    static constexpr int WebGL = 10;
    static constexpr int SamsungTV = 11;
    static constexpr int Switch = 12;

    static constexpr const char* PlatformFileResourcePath = "Core/BuildDefines/platformInfo";
    static constexpr const char* CoreResourcesPath = "Assets/Core/Resources/";

    static const std::vector<int>& AllPlatforms();
    // Read on first use: a missing file gives MissingPlatformFile, a text that is no integer Unknown.
    static int Current();
    static std::string CurrentPlatformName() { return GetPlatformName(Current()); }
    static std::string GetPlatformName(int code);
    // Reads the file again; raises platformChanged when the code changed.
    static void ReloadCurrentPlatformFile();

    static inline Engine::Event<int> platformChanged;

    static void ResetForTests() { current.reset(); }

private:
    static int Read();
    static inline std::optional<int> current;
};

} // namespace Velmora
