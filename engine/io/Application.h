#pragma once

#include "engine/io/SystemLanguage.h"

#include <filesystem>
#include <string>

namespace Engine {

// Where the program's files are. An empty member keeps its default.
struct ApplicationPaths {
    std::filesystem::path contentDir; // shipped content, read-only
    std::filesystem::path dataDir;    // the player's data
    std::string locale = {};          // the device locale ("de_DE"); empty: the process's settings
};

// Facts about the running application, as game code expects to ask for them.
class Application {
public:
    // Set at start-up (from the command line) and by tests; relative paths are made absolute.
    static void Configure(const ApplicationPaths& paths);

    // The player's data directory: the configured one, else $XDG_DATA_HOME/bankfloor, else
    // $HOME/.local/share/bankfloor. Created when first asked for.
    static std::string persistentDataPath();
    // The same directory, not created.
    static std::filesystem::path persistentDataDirectory();
    // The application's own data: the content directory.
    static std::string dataPath();
    static std::string contentPath();
    // <content>/streaming; read-only by convention.
    static std::string streamingAssetsPath();
    // <data>/cache, created when first asked for.
    static std::string temporaryCachePath();

    static std::string version();
    static std::string identifier();
    static std::string platform() { return "Linux"; }
    static bool isEditor() { return false; }

    // The configured locale, else LC_ALL, else LC_MESSAGES, else LANG, without codeset and modifier:
    // "en_US" for "en_US.UTF-8". Unset, "C" and "POSIX" give "en".
    static std::string systemLocaleName();
    // The language part of the locale: "en".
    static std::string systemLanguage();
    // The same locale as the engine's language value (zh_TW gives ChineseTraditional, nb Norwegian).
    static SystemLanguage systemLanguageValue() { return SystemLanguageFromLocale(systemLocaleName()); }
};

} // namespace Engine
