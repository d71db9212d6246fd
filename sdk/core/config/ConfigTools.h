#pragma once

#include "sdk/core/config/Config.h"
#include "sdk/core/json/PropertyTree.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Config {

// Loading of the shipped configuration text, its build hash check, and the stored configuration
// patch: the last patch as received and a counter-patch that would restore every key any patch
// touched, kept in the persistent data directory and applied again at each load.
class ConfigTools {
public:
    static constexpr const char* RelativeConfigPath = "Core/config.json";
    static constexpr const char* LastPatchFilename = "lastPatch.json";
    static constexpr const char* LastCounterPatchFilename = "lastCounterPatch.json";
    static constexpr const char* PatchedConfigHashKey = "Core_PatchedConfigHash";
    static constexpr const char* LastPatchIdKey = "Core_LastPatchId";

    // The cached configuration, loaded on first use (or when forced).
    static std::shared_ptr<Config> LoadConfig(bool forceReload = false);
    // A fresh load that leaves the cache alone.
    static std::shared_ptr<Config> LoadConfigFromFile();
    static void ResetConfigCache();

    // The configuration text: the streaming-assets file when preferred and present (not checked
    // against the build hash), else the text resource "Core/config" (checked). None when missing
    // or empty.
    static std::optional<std::string> LoadConfigText(bool preferFile = false);
    // A configuration from a text with the stored patch applied; no text gives an empty one.
    // Malformed text is logged and throws InvalidJsonFormatException. A stored patch that belongs
    // to another configuration text, or that cannot be read, is discarded.
    static std::shared_ptr<Config> LoadConfigFromText(const std::optional<std::string>& text);

    // Applies a patch to the loaded configuration (Core's), storing it when `save` is set.
    static void ApplyPatch(std::string_view patchText, bool save);
    static void ApplyPatch(std::string_view patchText, bool save, Config& target);

    // A counter-patch shaped like `patch`: each key's value in `counterPatch` (the oldest known),
    // else in `current`, else "null" (the key did not exist).
    static std::shared_ptr<PropertyTree>
    ThreeWayMerge(const PropertyTree& patch, const PropertyTree* counterPatch, const PropertyTree* current);

    static std::string GetConfigHash();
    static bool ValidateHash(std::string_view text);
    // MD5 of the text's bytes, 32 lower-case hexadecimal digits.
    static std::string GetChecksum(std::string_view text);

    static bool IsConfigFileUnchanged() { return isConfigFileUnchanged; }
    static bool IsHashValid() { return isConfigFileUnchanged; }

private:
    static void SavePatch(std::string_view patchText, const PropertyTree& counterPatch,
                          const std::string& id);
    static void DiscardStoredPatch();

    static inline std::shared_ptr<Config> lastLoadedConfig;
    static inline bool isConfigFileUnchanged = false;
};

} // namespace Velmora::Config
