#pragma once

#include <string>

namespace Velmora::Host {

// Engine values cached so that any thread may read them. CacheRuntimeValues runs on the main thread
// before the first scene loads; a getter used before that caches them itself.
class Application {
public:
    Application() = delete;

    static constexpr bool ApplicationIsPlaying = true;
    static constexpr bool IsDevelopmentBuild = false;

    static void CacheRuntimeValues();

    static std::string DataPath();
    static void SetDataPath(std::string value);
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string value);
    static std::string TemporaryCachePath();
    static void SetTemporaryCachePath(std::string value);
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string value);
    static bool IsBatchMode();
    static void SetIsBatchMode(bool value);

    // Forgets the cached values, so the next read takes the engine's again.
    static void ResetForTests();
};

} // namespace Velmora::Host
