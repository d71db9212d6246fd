#pragma once

#include "engine/events/Event.h"
#include "sdk/core/locator/ICoreService.h"

#include <map>
#include <string>

namespace Velmora::Firebase {

using RemoteConfigDictionary = std::map<std::string, std::string>;

// Remote configuration as one dictionary of texts. Events are raised and the dictionary changes on the
// main thread only, so main-thread readers never see it half refilled.
class IFirebaseRemoteConfigService : public virtual ICoreService {
public:
    // The plug-in has finished initialising.
    virtual Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() = 0;
    // A fetch succeeded; the argument is RemoteConfig() itself, already refilled.
    virtual Engine::Event<const RemoteConfigDictionary&>& RemoteConfigLoadingSucceeded() = 0;
    virtual Engine::Event<>& RemoteConfigLoadingFailed() = 0;

    virtual bool IsRemoteConfigInitialized() const = 0;
    // The dictionary holds at least one pair.
    virtual bool IsRemoteConfigLoaded() const = 0;
    // One object for the life of the service: every successful fetch replaces its content, so a
    // holder of the reference always sees the latest values.
    virtual const RemoteConfigDictionary& RemoteConfig() const = 0;
    virtual void FetchRemoteConfig() = 0;
};

} // namespace Velmora::Firebase
