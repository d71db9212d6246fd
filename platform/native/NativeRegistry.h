#pragma once

#include "platform/native/NativeClass.h"
#include "platform/native/NativeJournal.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Platform::Native {

// The platform classes the bridge can reach, by class path, and the journal of the calls made. A new
// registry holds the built-in platform classes ("android.os.Bundle", "java.util.ArrayList",
// "java.util.HashMap", "java.lang.String", "java.lang.reflect.Array"); plug-ins are installed on top.
// The bridge uses the current registry: the process's own, or one a test has made current.
class NativeRegistry {
public:
    NativeRegistry();
    // Stops every installed class; when current, the process's registry becomes current again.
    ~NativeRegistry();
    NativeRegistry(const NativeRegistry&) = delete;
    NativeRegistry& operator=(const NativeRegistry&) = delete;

    static NativeRegistry& Current();
    // The process's registry, current unless a test has made another one current.
    static NativeRegistry& Process();
    void MakeCurrent();

    // Replaces (and stops) a class installed under the same path.
    void Install(std::shared_ptr<NativeClass> cls);
    // Stops the class and joins its threads; false when nothing was installed under the path.
    bool Uninstall(std::string_view classPath);
    // Stops and removes every class, puts the built-in ones back and clears the journal.
    void Reset();

    std::shared_ptr<NativeClass> Find(std::string_view classPath) const;
    template <class T> std::shared_ptr<T> Find(std::string_view classPath) const {
        return std::dynamic_pointer_cast<T>(Find(classPath));
    }

    NativeJournal& journal() { return journal_; }

private:
    void InstallBuiltins();

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<NativeClass>, std::less<>> classes_;
    NativeJournal journal_;
};

} // namespace Platform::Native
