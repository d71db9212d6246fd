#pragma once

#include "platform/native/JProxy.h"
#include "platform/native/NativeClass.h"
#include "platform/native/NativeInstance.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Testkit {

// Stands in for the remote-configuration plug-in under its class path, answering on the main thread
// with no delay, so a test decides what the remote configuration holds and when it arrives. The start
// ("initialize") is reported at the next drain of the main-thread queue (the next frame).
class ScriptedRemoteConfig final : public Platform::Native::NativeClass {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    ScriptedRemoteConfig();

    // Serves these pairs and reports a successful fetch: on the main thread the service has refilled
    // its dictionary and raised its loaded event when this returns. Nothing happens before the
    // service has handed over its listener.
    void Load(Pairs pairs);
    // Reports a failed fetch.
    void Fail();
    // What a fetch asked by the service serves.
    void Serve(Pairs pairs);
    bool HasListener() const;
    // While held, a fetch asked by the service stays unanswered (only Load and Fail report).
    void HoldFetches(bool hold);
    int FetchCount() const;

    Platform::Native::JValue CallStatic(std::string_view method,
                                        const Platform::Native::JArgs& args) override;

private:
    class Instance;
    Platform::Native::JValue CallInstance(std::string_view method, const Platform::Native::JArgs& args);
    void Report(const char* method);

    mutable std::mutex mutex_;
    Pairs pairs_;
    bool holdFetches_ = false;
    int fetches_ = 0;
    std::shared_ptr<Platform::Native::JProxy> listener_;
    std::shared_ptr<Platform::Native::NativeInstance> instance_;
};

} // namespace Testkit
