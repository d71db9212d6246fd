#pragma once

#include <string>

namespace Velmora::Advertisements {

// A requester's side of one advertising-identifier request: it gets the plug-in's next reply, on the
// main thread.
class IAdvertisingIdentifierReplyReceiver {
public:
    virtual ~IAdvertisingIdentifierReplyReceiver() = default;
    virtual void OnAdvertisingIdentifierStatusReceived(const std::string& advertisingIdentifier,
                                                       const std::string& errorMessage,
                                                       bool limitTracking) = 0;
};

} // namespace Velmora::Advertisements
