#pragma once

#include "engine/signals/Signal.h"

#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace Engine {

// One Signal per signal type, created on first use. Each world has its own bus, so a test world never
// sees the listeners of another.
class SignalBus {
public:
    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // The bus of the current world.
    static SignalBus& Current();

    template <class S> Signal<S>& Get() {
        // typeid ignores cv and references, so those would share the key of another Signal type.
        static_assert(std::is_same_v<S, std::remove_cvref_t<S>>, "signal types are plain types");
        std::lock_guard lock(mutex_);
        auto& slot = signals_[std::type_index(typeid(S))];
        if (!slot) slot = std::make_unique<Signal<S>>();
        return static_cast<Signal<S>&>(*slot);
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::type_index, std::unique_ptr<SignalBase>> signals_;
};

} // namespace Engine
