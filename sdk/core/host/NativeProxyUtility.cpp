/*
 * Keeps a registry of scene objects by component class and object name, and passes text messages
 * from native code to them. Creation builds the object while it is inactive and registers it
 * before activation. Messages may come from another thread, so they go through the main-thread
 * dispatcher before the registry is read; the registry has no lock of its own. An entry can
 * outlive its object, so each lookup checks that the reference still resolves.
 */
#include "sdk/core/host/NativeProxyUtility.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/logging/Log.h"

#include <map>

namespace Velmora::Native {

namespace {

// The class key is what makes the static_cast to T in the header's templates valid: a table holds
// only components that were added as that class.
struct Proxies {
    Engine::Ref<Engine::GameObject> parent;
    std::map<std::type_index, std::map<std::string, Engine::Ref<Engine::Component>>> byClass;
};

Proxies& State() {
    static Proxies proxies;
    return proxies;
}

} // namespace

Engine::GameObject& NativeProxyUtility::NativeProxyParent() {
    Proxies& p = State();
    // The reference stops resolving once the parent is destroyed, and a new parent is then made.
    if (Engine::GameObject* parent = p.parent.Get()) return *parent;
    Engine::GameObject& go = Engine::GameObject::Create(NativeProxyParentName);
    go.transform().SetParent(&Core::RootObject().transform(), false);
    p.parent = &go;
    return go;
}

Engine::Component& NativeProxyUtility::GetOrAdd(std::type_index type, const std::string& name,
                                                Engine::Component& (*addMain)(Engine::GameObject&),
                                                const std::vector<void (*)(Engine::GameObject&)>& extras,
                                                const Initializer& initializer) {
    auto& table = State().byClass[type];
    // An existing proxy is returned as it is: extras and initializer are not applied to it.
    // Indexing also creates an empty entry for a new name, which is filled below.
    if (Engine::Component* existing = table[name].Get()) return *existing;

    Engine::GameObject& go = Engine::GameObject::Create(name);
    go.SetActive(false);
    Engine::Component& proxy = addMain(go);
    for (auto add : extras)
        add(go);
    go.transform().SetParent(&NativeProxyParent().transform(), false);
    go.transform().SetLocalPosition(Engine::Vector3::zero);
    // Registered before the initializer runs, so the initializer can already look the proxy up by
    // name.
    table[name] = &proxy;
    if (initializer) initializer(proxy, go.GetComponents<Engine::Component>());
    go.SetActive(true);
    return proxy;
}

Engine::Component* NativeProxyUtility::Find(std::type_index type, const std::string& name) {
    // Uses find and not indexing, so asking for an unknown class or name adds no empty entries.
    auto& byClass = State().byClass;
    auto table = byClass.find(type);
    if (table == byClass.end()) return nullptr;
    auto it = table->second.find(name);
    return it == table->second.end() ? nullptr : it->second.Get();
}

bool NativeProxyUtility::Remove(std::type_index type, const std::string& name) {
    auto& byClass = State().byClass;
    auto table = byClass.find(type);
    if (table == byClass.end()) return false;
    auto it = table->second.find(name);
    if (it == table->second.end()) return false;
    Engine::Component* proxy = it->second.Get();
    // A stale entry is erased too, although the result is then false because there was no object
    // left to destroy.
    table->second.erase(it);
    if (!proxy) return false;
    Engine::Destroy(proxy->gameObject());
    return true;
}

void NativeProxyUtility::DeliverMessage(std::string objectName, std::string methodName,
                                        std::string argument) {
    // The strings are moved into the closure, so they stay valid until the dispatcher runs it. On
    // the main thread delivery happens before this call returns.
    Utility::ThreadUtility::ExecuteOnMainThread(
        [objectName = std::move(objectName), methodName = std::move(methodName),
         argument = std::move(argument)] { Deliver(objectName, methodName, argument); });
}

void NativeProxyUtility::Deliver(const std::string& objectName, const std::string& methodName,
                                 const std::string& argument) {
    for (auto& [type, table] : State().byClass) {
        auto it = table.find(objectName);
        if (it == table.end()) continue;
        Engine::Component* proxy = it->second.Get();
        if (!proxy) continue;
        if (!proxy->gameObject().SendMessage(methodName, argument))
            Log::WarningFormat("Native proxy '{0}' has no receiver for '{1}'.", objectName, methodName);
        // Only the first live proxy of that name gets the message, even if it had no receiver.
        // Returning here also ends the loop before it could step through tables that a receiver
        // has changed.
        return;
    }
    Log::WarningFormat("Native message '{0}' for unknown proxy object '{1}' was dropped.", methodName,
                       objectName);
}

// Only forgets the references; it does not call Destroy on the objects.
void NativeProxyUtility::ResetForTests() {
    Proxies& p = State();
    p.parent = nullptr;
    p.byClass.clear();
}

} // namespace Velmora::Native
