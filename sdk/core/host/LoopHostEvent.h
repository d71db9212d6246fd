#pragma once

#include "engine/events/Event.h"

#include <functional>
#include <string>
#include <utility>

namespace Velmora::Host {

void WarnLoopHostEventUnavailable(const std::string& eventName);

// One event of the loop host as its users subscribe to it. Subscriptions go straight to the host
// component's event; while the component does not exist (before the service is initialised, or after
// it is gone) a subscription is logged and ignored.
template <class... Args> class LoopHostEvent {
public:
    using Target = std::function<Engine::Event<Args...>*()>;

    LoopHostEvent(std::string name, Target target) : name_(std::move(name)), target_(std::move(target)) {}
    LoopHostEvent(const LoopHostEvent&) = delete;
    LoopHostEvent& operator=(const LoopHostEvent&) = delete;

    template <class C, class M>
    requires std::is_base_of_v<M, C>
    void Add(C* owner, void (M::*method)(Args...)) {
        if (auto* e = Available()) e->Add(owner, method);
    }
    template <class C, class M>
    requires std::is_base_of_v<M, C>
    void Remove(C* owner, void (M::*method)(Args...)) {
        if (auto* e = target_()) e->Remove(owner, method);
    }
    template <class F> Engine::EventToken Add(F&& function) {
        auto* e = Available();
        return e ? e->Add(std::forward<F>(function)) : Engine::EventToken{};
    }
    template <class F> Engine::EventToken Add(const Engine::Object* owner, F&& function) {
        auto* e = Available();
        return e ? e->Add(owner, std::forward<F>(function)) : Engine::EventToken{};
    }
    void Remove(Engine::EventToken token) {
        if (auto* e = target_()) e->Remove(token);
    }

private:
    Engine::Event<Args...>* Available() {
        Engine::Event<Args...>* e = target_();
        if (!e) WarnLoopHostEventUnavailable(name_);
        return e;
    }

    std::string name_;
    Target target_;
};

} // namespace Velmora::Host
