/*
 * Answers where the program's directories are and which locale it runs in, from one process-wide
 * state behind a mutex. The first path or locale query fills in defaults when nothing was
 * configured, so Configure may come first, later or not at all. Queries hand out copies, so no
 * reference to the state outlives the lock. Directories are made on demand, and a failure is
 * logged after the lock is released.
 */
#include "engine/io/Application.h"

#include "engine/core/BuildInfo.h"
#include "engine/log/Log.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace Engine {

namespace {

// The mutex guards all the other fields.
struct PathState {
    std::mutex mutex;
    bool configured = false;
    fs::path content;
    fs::path data;
    std::string locale;
    bool dataReady = false;
    bool cacheReady = false;
};

PathState& State() {
    static PathState state;
    return state;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

// Tried in order: an absolute XDG_DATA_HOME, HOME, then the temporary directory. If even that
// lookup fails, the result is the relative "bankfloor", which Absolute() places under the working
// directory.
fs::path DefaultDataDir() {
    // A relative XDG_DATA_HOME is ignored, as desktop conventions require.
    const fs::path xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "bankfloor";
    const fs::path home = Env("HOME");
    if (!home.empty()) return home / ".local/share/bankfloor";
    std::error_code ec;
    return fs::temp_directory_path(ec) / "bankfloor";
}

// Normalises the text only: with /srv as working directory, "data/../x" gives "/srv/x". The path
// need not exist, and symbolic links are not resolved.
fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

void ApplyLocked(PathState& s, const ApplicationPaths& paths) {
    s.content =
        Absolute(paths.contentDir.empty() ? fs::path(BuildInfo::DefaultContentDir()) : paths.contentDir);
    s.data = Absolute(paths.dataDir.empty() ? DefaultDataDir() : paths.dataDir);
    s.locale = paths.locale;
    // The flags speak for the old paths; left set, Ensure() would skip creating the new
    // directories.
    s.dataReady = false;
    s.cacheReady = false;
    s.configured = true;
}

// The caller holds the mutex. It is not recursive, so the defaults go in through ApplyLocked(), as
// Configure() would lock again.
PathState& Configured() {
    PathState& s = State();
    if (!s.configured) ApplyLocked(s, {});
    return s;
}

// False when the directory could not be made; the caller logs once it has let go of the lock.
bool Ensure(const fs::path& dir, bool& ready) {
    if (ready) return true;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Checked on disk because create_directories also returns false for a directory that already
    // exists. After a failure the flag stays false, so the next query tries again.
    ready = fs::is_directory(dir, ec);
    return ready;
}

void WarnNoDirectory(const fs::path& dir) {
    Log::Warning("Cannot create the directory " + dir.string());
}

} // namespace

void Application::Configure(const ApplicationPaths& paths) {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    ApplyLocked(s, paths);
}

std::string Application::persistentDataPath() {
    fs::path data;
    bool ok;
    {
        std::lock_guard lock(State().mutex);
        PathState& s = Configured();
        ok = Ensure(s.data, s.dataReady);
        data = s.data;
    }
    if (!ok) WarnNoDirectory(data);
    return data.string();
}

fs::path Application::persistentDataDirectory() {
    std::lock_guard lock(State().mutex);
    return Configured().data;
}

std::string Application::dataPath() {
    return contentPath();
}

std::string Application::contentPath() {
    std::lock_guard lock(State().mutex);
    return Configured().content.string();
}

std::string Application::streamingAssetsPath() {
    std::lock_guard lock(State().mutex);
    return (Configured().content / "streaming").string();
}

std::string Application::temporaryCachePath() {
    fs::path cache;
    bool ok;
    {
        std::lock_guard lock(State().mutex);
        PathState& s = Configured();
        cache = s.data / "cache";
        // Makes missing parents too, so the data directory need not have been asked for before.
        ok = Ensure(cache, s.cacheReady);
    }
    if (!ok) WarnNoDirectory(cache);
    return cache.string();
}

std::string Application::version() {
    return BuildInfo::Version();
}

std::string Application::identifier() {
    return BuildInfo::ApplicationIdentifier();
}

std::string Application::systemLocaleName() {
    std::string value;
    {
        std::lock_guard lock(State().mutex);
        value = Configured().locale;
    }
    // The first non-empty value wins, starting with the configured locale; a variable set to
    // nothing counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!value.empty()) break;
        value = Env(name);
        if (!value.empty()) break;
    }
    // language[_territory][.codeset][@modifier]
    value = value.substr(0, value.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" also gives "en".
    if (value.empty() || value == "C" || value == "POSIX") return "en";
    return value;
}

std::string Application::systemLanguage() {
    const std::string locale = systemLocaleName();
    // "de_DE" and "de-DE" both give "de"; without a separator the whole name is kept.
    return locale.substr(0, locale.find_first_of("_-"));
}

} // namespace Engine
