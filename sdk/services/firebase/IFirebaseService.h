#pragma once

#include "sdk/core/locator/ICoreService.h"

#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Velmora::Firebase {

// Parameters of one analytics event, sent in this order. A value is sent by its own type: bool,
// int32_t, int64_t, float, double or text (std::string, std::string_view, const char*); a value of
// any other type, or an empty one, is left out.
using EventParameters = std::vector<std::pair<std::string, std::any>>;

// Every analytics event of the system goes through this contract.
class IFirebaseService : public virtual ICoreService {
public:
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const EventParameters& parameters) = 0;
    // Sends the event the first time only, remembered in the stored settings across runs.
    virtual void LogEventOnce(const std::string& eventName) = 0;
    virtual void SetConsent(bool hasConsent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserPropertyString(const std::string& name, const std::string& value) = 0;
    // Absent until the plug-in has reported it. Safe from any thread.
    virtual std::optional<std::string> AppInstanceId() const = 0;
    virtual void SetAppInstanceId(std::string appInstanceId) = 0;
};

} // namespace Velmora::Firebase
