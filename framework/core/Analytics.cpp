/*
 * Forwards events to the Firebase service; both Send overloads share one lookup, whose null result
 * ends the send after a warning.
 */
#include "framework/core/Analytics.h"

#include "engine/log/Log.h"
#include "sdk/core/locator/Core.h"

namespace Tavrin {

namespace {
std::shared_ptr<Velmora::Firebase::IFirebaseService> Service(const std::string& eventName) {
    auto service = Velmora::Core::GetService<Velmora::Firebase::IFirebaseService>();
    if (!service) Engine::Log::Warning("No analytics service: the event " + eventName + " is not sent");
    return service;
}
} // namespace

// The shared_ptr held by the condition keeps the service alive until LogEvent returns.
void Analytics::Send(const std::string& eventName) {
    if (auto service = Service(eventName)) service->LogEvent(eventName);
}

void Analytics::Send(const std::string& eventName, const Velmora::Firebase::EventParameters& parameters) {
    if (auto service = Service(eventName)) service->LogEvent(eventName, parameters);
}

} // namespace Tavrin
