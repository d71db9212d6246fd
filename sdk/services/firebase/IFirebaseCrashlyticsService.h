#pragma once

#include "sdk/core/locator/ICoreService.h"

#include <cstdint>
#include <exception>
#include <string>

namespace Velmora::Firebase {

// Crash reporting: custom keys, breadcrumbs, the user id and non-fatal exceptions.
class IFirebaseCrashlyticsService : public virtual ICoreService {
public:
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetCustomKey(const std::string& key, int32_t value) = 0;
    virtual void SetCustomKey(const std::string& key, float value) = 0;
    virtual void SetCustomKey(const std::string& key, bool value) = 0;
    // A literal would otherwise pick the bool overload.
    void SetCustomKey(const std::string& key, const char* value) {
        SetCustomKey(key, std::string(value ? value : ""));
    }
    virtual void LogMessage(const std::string& message) = 0;
    virtual void SetUserId(const std::string& identifier) = 0;
    virtual void LogException(const std::exception& exception) = 0;
    virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
};

} // namespace Velmora::Firebase
