#pragma once

#include "engine/core/Object.h"
#include "engine/events/Event.h"

#include <cstddef>
#include <utility>

namespace Engine {

// The listener list of a widget (a button's click, a slider's value). Member listeners are removed by
// (owner, method) as delegates are; lambdas by the token they got. Listeners owned by a destroyed
// object are skipped.
template <class... Args> class UiEvent {
public:
    template <class C, class M>
    requires std::is_base_of_v<M, C>
    void AddListener(C* owner, void (M::*method)(Args...)) { event_.Add(owner, method); }
    template <class C, class M>
    requires std::is_base_of_v<M, C>
    void RemoveListener(C* owner, void (M::*method)(Args...)) { event_.Remove(owner, method); }
    template <detail::EventCallable<Args...> F> EventToken AddListener(F&& listener) {
        return event_.Add(std::forward<F>(listener));
    }
    // The lambda goes quiet once `owner` is destroyed.
    template <detail::EventCallable<Args...> F> EventToken AddListener(const Object* owner, F&& listener) {
        return event_.Add(owner, std::forward<F>(listener));
    }
    void RemoveListener(EventToken token) { event_.Remove(token); }
    void RemoveAllListeners() { event_.Clear(); }

    // Calls the listeners in the order they were added. A listener that throws ends the call and the
    // exception reaches the caller.
    void Invoke(Args... args) { event_.Raise(static_cast<Args&&>(args)...); }
    std::size_t ListenerCount() const { return event_.Count(); }

private:
    Event<Args...> event_;
};

} // namespace Engine
