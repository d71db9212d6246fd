/*
 * Keeps one process-wide copy of the engine's paths and a batch-mode flag behind a mutex. Getters
 * and setters go through Read and Write, which fill the cache on first use, while
 * CacheRuntimeValues refills it unconditionally and so replaces paths set earlier.
 */
#include "sdk/core/host/Application.h"

#include "engine/io/Application.h"

#include <mutex>

namespace Velmora::Host {

namespace {

struct Values {
    std::mutex mutex;
    bool cached = false;
    std::string dataPath;
    std::string persistentDataPath;
    std::string temporaryCachePath;
    std::string streamingAssetsPath;
    bool isBatchMode = false;
};

Values& State() {
    static Values values;
    return values;
}

// The caller must hold the mutex, which is not recursive. isBatchMode is not touched here and
// keeps its value across a refill.
void CacheLocked(Values& v) {
    v.dataPath = Engine::Application::dataPath();
    v.persistentDataPath = Engine::Application::persistentDataPath();
    v.temporaryCachePath = Engine::Application::temporaryCachePath();
    v.streamingAssetsPath = Engine::Application::streamingAssetsPath();
    v.cached = true;
}

// A file root left empty would resolve relative to the working directory, so a read before the start
// hook caches the engine's values first.
template <class T> T Read(T Values::*field) {
    Values& v = State();
    std::lock_guard lock(v.mutex);
    if (!v.cached) CacheLocked(v);
    // The copy is made while the lock is held, so the caller's value is unaffected by later
    // writes.
    return v.*field;
}

template <class T> void Write(T Values::*field, T value) {
    Values& v = State();
    std::lock_guard lock(v.mutex);
    // Fill first, then overwrite: if a path were stored while cached is still false, the next Read
    // would call CacheLocked and replace it with the engine's value.
    if (!v.cached) CacheLocked(v);
    v.*field = std::move(value);
}

} // namespace

void Application::CacheRuntimeValues() {
    Values& v = State();
    std::lock_guard lock(v.mutex);
    CacheLocked(v);
}

std::string Application::DataPath() {
    return Read(&Values::dataPath);
}
void Application::SetDataPath(std::string value) {
    Write(&Values::dataPath, std::move(value));
}
std::string Application::PersistentDataPath() {
    return Read(&Values::persistentDataPath);
}
void Application::SetPersistentDataPath(std::string value) {
    Write(&Values::persistentDataPath, std::move(value));
}
std::string Application::TemporaryCachePath() {
    return Read(&Values::temporaryCachePath);
}
void Application::SetTemporaryCachePath(std::string value) {
    Write(&Values::temporaryCachePath, std::move(value));
}
std::string Application::StreamingAssetsPath() {
    return Read(&Values::streamingAssetsPath);
}
void Application::SetStreamingAssetsPath(std::string value) {
    Write(&Values::streamingAssetsPath, std::move(value));
}
bool Application::IsBatchMode() {
    return Read(&Values::isBatchMode);
}
void Application::SetIsBatchMode(bool value) {
    Write(&Values::isBatchMode, value);
}

void Application::ResetForTests() {
    Values& v = State();
    std::lock_guard lock(v.mutex);
    // The old paths may stay, since the next access refills them; isBatchMode needs its own reset
    // because CacheLocked skips it.
    v.cached = false;
    v.isBatchMode = false;
}

} // namespace Velmora::Host
