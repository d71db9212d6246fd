#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Firebase {
class IFirebaseRemoteConfigService;
}

namespace Tavrin {

// A system's remote keys and what each value does:
//   RemoteKeys().Int("CLIENTS_MAX", [this](int v) { maxClients = v; }).Bool("ROBBERY", ...)
class RemoteKeys {
public:
    RemoteKeys& Int(std::string key, std::function<void(int)> apply);
    // An integer below `minimum` counts as a value that does not parse.
    RemoteKeys& IntAtLeast(std::string key, int minimum, std::function<void(int)> apply);
    RemoteKeys& Float(std::string key, std::function<void(float)> apply);
    // A number below `minimum` counts as a value that does not parse.
    RemoteKeys& FloatAtLeast(std::string key, float minimum, std::function<void(float)> apply);
    RemoteKeys& Bool(std::string key, std::function<void(bool)> apply);
    // Runs after a pass that read every key present without a fault.
    RemoteKeys& Finally(std::function<void()> done);

private:
    friend class RemoteConfigReader;
    struct Key {
        std::string name;
        std::string kind;
        // False when the text does not parse as the key's kind.
        std::function<bool(const std::string&)> apply;
    };
    std::vector<Key> keys_;
    std::function<void()> done_;
};

// Reads a system's remote keys after every successful remote-configuration load seen after
// Subscribe: it waits 100 ms of real time per sibling before the system's object, then applies the
// keys present in the service's dictionary in order, and ends the pass at the first value that does
// not parse (the values before it stay). Without the service the system keeps its scene values.
class RemoteConfigReader {
public:
    RemoteConfigReader() = default;
    RemoteConfigReader(const RemoteConfigReader&) = delete;
    RemoteConfigReader& operator=(const RemoteConfigReader&) = delete;
    ~RemoteConfigReader();

    // The owner hosts the wait; its destruction ends every pending pass. Subscribing again replaces
    // the keys.
    void Subscribe(Engine::Component& owner, RemoteKeys keys);
    void Unsubscribe();

    // One pass now, without the wait (the systems that also read the values at start).
    void ReadNow();

private:
    void OnLoaded();

    Engine::Component* owner_ = nullptr;
    std::shared_ptr<Velmora::Firebase::IFirebaseRemoteConfigService> service_;
    bool looked_ = false;
    Engine::EventToken token_;
    RemoteKeys keys_;
};

} // namespace Tavrin
