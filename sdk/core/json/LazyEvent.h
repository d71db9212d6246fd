#pragma once

#include "engine/events/Event.h"

#include <atomic>
#include <cstddef>
#include <utility>

namespace Velmora {

// An Engine::Event that exists only once somebody subscribes: trees hold tens of thousands of leaves
// with several events each, and almost none of them is ever listened to. Same use as Engine::Event;
// the handler list is made on the first Add (safely from any thread).
template <class... Args> class LazyEvent {
public:
    using Event = Engine::Event<Args...>;

    LazyEvent() = default;
    LazyEvent(const LazyEvent&) = delete;
    LazyEvent& operator=(const LazyEvent&) = delete;
    ~LazyEvent() { delete event_.load(std::memory_order_acquire); }

    template <class... A> decltype(auto) Add(A&&... args) { return Ensure().Add(std::forward<A>(args)...); }
    template <class... A> void Remove(A&&... args) {
        if (Event* e = event_.load(std::memory_order_acquire)) e->Remove(std::forward<A>(args)...);
    }
    void Raise(Args... args) {
        if (Event* e = event_.load(std::memory_order_acquire)) e->Raise(static_cast<Args&&>(args)...);
    }
    void operator()(Args... args) { Raise(static_cast<Args&&>(args)...); }
    void Clear() {
        if (Event* e = event_.load(std::memory_order_acquire)) e->Clear();
    }
    std::size_t Count() const {
        Event* e = event_.load(std::memory_order_acquire);
        return e ? e->Count() : 0;
    }
    bool Empty() const { return Count() == 0; }

private:
    Event& Ensure() {
        Event* e = event_.load(std::memory_order_acquire);
        if (e) return *e;
        auto* fresh = new Event();
        if (event_.compare_exchange_strong(e, fresh, std::memory_order_acq_rel)) return *fresh;
        delete fresh;
        return *e;
    }

    std::atomic<Event*> event_{nullptr};
};

} // namespace Velmora
