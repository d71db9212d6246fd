#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Velmora::Host {

// A callback with an identity, so a delayed call can be cancelled by the callback that was handed in.
// Copies share the identity; each construction from a callable makes a new one.
class HostCallback {
public:
    HostCallback() = default;
    HostCallback(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, HostCallback> && std::is_invocable_r_v<void, F&>)
        HostCallback(F&& function) {
        std::function<void()> f(std::forward<F>(function));
        if (f) function_ = std::make_shared<const std::function<void()>>(std::move(f));
    }

    explicit operator bool() const { return static_cast<bool>(function_); }
    void operator()() const {
        if (function_) (*function_)();
    }
    bool operator==(const HostCallback& other) const { return function_ == other.function_; }

private:
    std::shared_ptr<const std::function<void()>> function_;
};

} // namespace Velmora::Host
