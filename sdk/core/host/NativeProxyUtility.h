#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Velmora::Native {

// Named scene objects through which native plug-ins reply: each is a child of the kept object
// "NativeProxyParent" and is found by its component class and object name. Main thread only, except
// DeliverMessage.
class NativeProxyUtility {
public:
    static constexpr const char* NativeProxyParentName = "NativeProxyParent";

    using Initializer =
        std::function<void(Engine::Component& proxy, const std::vector<Engine::Component*>& components)>;

    // The T registered under the name, made when missing or destroyed: a new inactive object of that
    // name gets T, then each Extra in order, goes under the parent at local position zero, is
    // registered, handed to the initializer, and only then activated (so the components start after it).
    template <class T, class... Extra> static T& GetOrAddNativeProxy(const std::string& objectName) {
        return GetOrAddNativeProxy<T, Extra...>(objectName, nullptr);
    }
    template <class T, class... Extra>
    static T&
    GetOrAddNativeProxy(const std::string& objectName,
                        std::function<void(T&, const std::vector<Engine::Component*>&)> initializer) {
        static_assert(std::is_base_of_v<Engine::Component, T>);
        std::vector<void (*)(Engine::GameObject&)> extras = {
            [](Engine::GameObject& go) { go.AddComponent<Extra>(); }...};
        Initializer init;
        if (initializer)
            init = [initializer](Engine::Component& proxy, const std::vector<Engine::Component*>& all) {
                initializer(static_cast<T&>(proxy), all);
            };
        return static_cast<T&>(GetOrAdd(
            typeid(T), objectName,
            [](Engine::GameObject& go) -> Engine::Component& { return go.AddComponent<T>(); }, extras, init));
    }

    // Null when none is registered under the name or it was destroyed.
    template <class T> static T* GetNativeProxy(const std::string& objectName) {
        return static_cast<T*>(Find(typeid(T), objectName));
    }
    // Forgets the proxy and destroys its object; false when there was none alive.
    template <class T> static bool RemoveNativeProxy(const std::string& objectName) {
        return Remove(typeid(T), objectName);
    }

    // The parent object, made again when it does not exist.
    static Engine::GameObject& NativeProxyParent();

    // A message from native code: (object name, method name, one text). Safe from any thread; it
    // reaches the proxy object's components on the main thread.
    static void DeliverMessage(std::string objectName, std::string methodName, std::string argument);

    static void ResetForTests();

private:
    static Engine::Component& GetOrAdd(std::type_index type, const std::string& name,
                                       Engine::Component& (*addMain)(Engine::GameObject&),
                                       const std::vector<void (*)(Engine::GameObject&)>& extras,
                                       const Initializer& initializer);
    static Engine::Component* Find(std::type_index type, const std::string& name);
    static bool Remove(std::type_index type, const std::string& name);
    static void Deliver(const std::string& objectName, const std::string& methodName,
                        const std::string& argument);
};

} // namespace Velmora::Native
