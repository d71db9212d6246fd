#pragma once

#include "sdk/services/firebase/IFirebaseService.h"

#include <string>

namespace Tavrin {

// Game events sent straight to the analytics service, asked for at each send. Without the service
// the event is skipped with one log line.
struct Analytics {
    static void Send(const std::string& eventName);
    static void Send(const std::string& eventName, const Velmora::Firebase::EventParameters& parameters);
};

} // namespace Tavrin
