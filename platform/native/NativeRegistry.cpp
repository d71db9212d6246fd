#include "platform/native/NativeRegistry.h"

#include "engine/store/PlayerPrefs.h"
#include "engine/threads/MainThread.h"
#include "platform/native/Bundle.h"
#include "platform/native/JavaCollections.h"
#include "platform/native/JavaReflection.h"

#include <atomic>
#include <vector>

namespace Platform::Native {

namespace {

std::atomic<NativeRegistry*> current{nullptr};

void StopAll(std::vector<std::shared_ptr<NativeClass>>& classes) {
    for (auto& cls : classes)
        cls->Stop();
    classes.clear();
}

} // namespace

NativeRegistry::NativeRegistry() {
    InstallBuiltins();
}

NativeRegistry::~NativeRegistry() {
    std::vector<std::shared_ptr<NativeClass>> classes;
    {
        std::lock_guard lock(mutex_);
        for (auto& [path, cls] : classes_)
            classes.push_back(cls);
    }
    // Plug-in threads may still use this registry (journal) until they are joined.
    StopAll(classes);
    NativeRegistry* self = this;
    current.compare_exchange_strong(self, nullptr);
}

NativeRegistry& NativeRegistry::Process() {
    // Plug-in threads use the main-thread queue and the settings store until the registry has
    // stopped them at exit, so those statics must be made first and therefore outlive it.
    static NativeRegistry& registry = []() -> NativeRegistry& {
        Engine::MainThread::PendingCount();
        Engine::PlayerPrefs::Store();
        static NativeRegistry instance;
        return instance;
    }();
    return registry;
}

NativeRegistry& NativeRegistry::Current() {
    NativeRegistry* r = current.load(std::memory_order_acquire);
    return r ? *r : Process();
}

void NativeRegistry::MakeCurrent() {
    current.store(this, std::memory_order_release);
}

void NativeRegistry::Install(std::shared_ptr<NativeClass> cls) {
    if (!cls) return;
    std::shared_ptr<NativeClass> replaced;
    {
        std::lock_guard lock(mutex_);
        auto& slot = classes_[cls->classPath()];
        replaced = std::move(slot);
        slot = std::move(cls);
    }
    if (replaced) replaced->Stop();
}

bool NativeRegistry::Uninstall(std::string_view classPath) {
    std::shared_ptr<NativeClass> removed;
    {
        std::lock_guard lock(mutex_);
        auto it = classes_.find(classPath);
        if (it == classes_.end()) return false;
        removed = std::move(it->second);
        classes_.erase(it);
    }
    // Outside the lock: the class's threads may call into the registry until they are joined.
    removed->Stop();
    return true;
}

void NativeRegistry::Reset() {
    std::vector<std::shared_ptr<NativeClass>> classes;
    {
        std::lock_guard lock(mutex_);
        for (auto& [path, cls] : classes_)
            classes.push_back(std::move(cls));
        classes_.clear();
    }
    StopAll(classes);
    InstallBuiltins();
    journal_.Clear();
}

std::shared_ptr<NativeClass> NativeRegistry::Find(std::string_view classPath) const {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(classPath);
    return it == classes_.end() ? nullptr : it->second;
}

void NativeRegistry::InstallBuiltins() {
    Install(std::make_shared<BundleClass>());
    Install(std::make_shared<DefaultConstructedClass<JavaArrayList>>());
    Install(std::make_shared<DefaultConstructedClass<JavaHashSet>>());
    Install(std::make_shared<DefaultConstructedClass<JavaHashMap>>());
    Install(std::make_shared<JavaReflectArrayClass>());
    // Only named, as the element class of arrays.
    Install(std::make_shared<NativeClass>("java.lang.String"));
}

} // namespace Platform::Native
