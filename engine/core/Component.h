#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class World;

// Handle of a running routine or delayed call, used to stop it.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

// Base of every component. A component belongs to one game object for its whole life; the game
// object owns it. Hooks are virtual and empty: the engine calls them in the documented frame order.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Components on the same object and around it (see GameObject).
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }

    // Behaviour switch. Transforms and colliders use it too; a disabled component gets no Update.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // False for components that never take part in the update loop (transforms).
    virtual bool IsBehaviour() const { return true; }

    // Start priority of the class: lower values start first in one start pass.
    virtual int StartPriority() const { return 0; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnGUI() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(Collision& collision) { (void)collision; }
    // Receives a message sent by name (native replies, SendMessage); false when not handled.
    virtual bool OnMessage(std::string_view method, std::string_view argument) {
        (void)method;
        (void)argument;
        return false;
    }

    // Routines hosted by this component: they stop when the object is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();
    // Delayed calls on the scaled clock (InvokeRealtime: on the unscaled clock, so they run at time
    // scale 0), cancelled like routines; CancelInvoke() cancels every delayed call of this component.
    Coroutine Invoke(std::function<void()> call, float seconds);
    Coroutine InvokeRealtime(std::function<void()> call, float seconds);
    Coroutine InvokeRepeating(std::function<void()> call, float seconds, float repeatRate);
    void CancelInvoke(Coroutine handle);
    void CancelInvoke();

    // Engine internals.
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran without a matching OnDisable
    bool startQueued_ = false;
    bool destroying_ = false;
    // Per-frame hooks the class leaves empty (FrameHook bits): the update loop does not call them.
    // Set by whoever makes the component knowing its class; zero (call every hook) otherwise.
    uint8_t emptyFrameHooks_ = 0;
    // Trigger and collision messages the class leaves empty (ContactHook bits): the physics does not
    // send them. Set and defaulted like emptyFrameHooks_.
    uint8_t emptyContactHooks_ = 0;
    size_t behaviourIndex_ = SIZE_MAX;

private:
    friend class GameObject;
    friend class World;
    Coroutine StartDelayedCall(Routine call);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
};

// The per-frame hooks, as bits of Component::emptyFrameHooks_.
enum FrameHook : uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kOnGUIHook = 8,
};

// The per-frame hooks that class T and its bases leave as Component's empty ones. A hook counts as
// overridden whenever the check cannot tell (a hidden, overloaded or inaccessible name).
template <class T> constexpr uint8_t EmptyFrameHooksOf() {
    using Hook = void (Component::*)();
    uint8_t empty = 0;
    if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; }) empty |= kFixedUpdateHook;
    if constexpr (requires { requires std::is_same_v<decltype(&T::Update), Hook>; }) empty |= kUpdateHook;
    if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; }) empty |= kLateUpdateHook;
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnGUI), Hook>; }) empty |= kOnGUIHook;
    return empty;
}

// The trigger and collision messages, as bits of Component::emptyContactHooks_.
enum ContactHook : uint8_t {
    kTriggerEnterHook = 1,
    kTriggerStayHook = 2,
    kTriggerExitHook = 4,
    kCollisionEnterHook = 8,
    kCollisionStayHook = 16,
    kCollisionExitHook = 32,
};

// The trigger and collision messages that class T and its bases leave as Component's empty ones,
// told apart the same way as the per-frame hooks.
template <class T> constexpr uint8_t EmptyContactHooksOf() {
    using OnTrigger = void (Component::*)(Collider&);
    using OnCollision = void (Component::*)(Collision&);
    uint8_t empty = 0;
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>; }) empty |= kTriggerEnterHook;
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>; }) empty |= kTriggerStayHook;
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>; }) empty |= kTriggerExitHook;
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>; }) empty |= kCollisionEnterHook;
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnCollisionStay), OnCollision>; }) empty |= kCollisionStayHook;
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>; }) empty |= kCollisionExitHook;
    return empty;
}

// Marks on a component of class T the hooks and messages its class leaves empty; whoever makes a
// component knowing its class calls it.
template <class T> void MarkEmptyHooks(T& made) {
    made.emptyFrameHooks_ = EmptyFrameHooksOf<T>();
    made.emptyContactHooks_ = EmptyContactHooksOf<T>();
}

} // namespace Engine
