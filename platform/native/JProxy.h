#pragma once

#include "platform/native/JValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Native {

// Engine-side object implementing a platform listener interface by name
// ("com.quarlo.sdk.firebase.core.EngineProxyListener"). Passed to plug-ins as an argument; they call
// it back, possibly on their own worker thread, so Invoke must be safe on any thread.
class JProxy {
public:
    explicit JProxy(std::string interfaceName);
    virtual ~JProxy() = default;
    JProxy(const JProxy&) = delete;
    JProxy& operator=(const JProxy&) = delete;

    const std::string& interfaceName() const { return interfaceName_; }
    uint64_t id() const { return id_; }

    virtual JValue Invoke(std::string_view method, const JArgs& args) = 0;

    // How plug-ins call a listener: journals the callback, then invokes it on the calling thread. What
    // Invoke throws is logged and answered as null, since a worker thread has no caller to hand it to.
    // Arguments whose index is listed in `hidden` appear in the journal as "<hidden>" (identifiers).
    static JValue Callback(const std::shared_ptr<JProxy>& proxy, std::string_view method, const JArgs& args,
                           const std::vector<size_t>& hidden = {});

private:
    std::string interfaceName_;
    uint64_t id_;
};

} // namespace Platform::Native
