#include "engine/store/PlayerPrefs.h"

#include "engine/store/MemorySettingsStore.h"

#include <mutex>
#include <utility>

namespace Engine {

namespace {

struct Current {
    std::mutex mutex;
    std::shared_ptr<ISettingsStore> store;
};

Current& TheCurrent() {
    static Current current;
    return current;
}

} // namespace

void PlayerPrefs::SetStore(std::shared_ptr<ISettingsStore> store) {
    if (!store) store = std::make_shared<MemorySettingsStore>();
    Current& c = TheCurrent();
    std::shared_ptr<ISettingsStore> old;
    {
        std::lock_guard lock(c.mutex);
        old = std::exchange(c.store, std::move(store));
    }
    // The old store closes outside the lock (a file store may checkpoint on close).
}

std::shared_ptr<ISettingsStore> PlayerPrefs::Store() {
    Current& c = TheCurrent();
    std::lock_guard lock(c.mutex);
    if (!c.store) c.store = std::make_shared<MemorySettingsStore>();
    // A copy, so a store replaced meanwhile lives until the call through it has finished.
    return c.store;
}

} // namespace Engine
