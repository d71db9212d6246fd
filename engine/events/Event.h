#pragma once

#include "engine/core/Object.h"

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Handle of a lambda subscription. Ids are unique across all events, so a token handed to the wrong
// event removes nothing.
class EventToken {
public:
    EventToken() = default;
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const EventToken&) const = default;

private:
    template <class...> friend class Event;
    explicit EventToken(uint64_t id) : id_(id) {}
    static uint64_t Next() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    uint64_t id_ = 0;
};

namespace detail {
struct EventAnyClass;
// One address per class: tells apart member pointers of different classes with the same bytes.
template <class T> struct EventTypeTag { static constexpr char id = 0; };
// Any callable but a plain function pointer (those are identified by address) or a member pointer.
template <class F> using EventDecayed = std::decay_t<F>;
template <class F> using EventDecayedRef = std::decay_t<F>&;
template <class F, class... Args>
concept EventCallable =
    std::invocable<EventDecayedRef<F>, Args...> && !std::is_same_v<EventDecayed<F>, void (*)(Args...)> &&
    !std::is_member_pointer_v<EventDecayed<F>> && !std::is_same_v<EventDecayed<F>, EventToken>;
} // namespace detail

// Multicast delegate. Handlers are identified as delegates are: (owner, member function) or the free
// function, so removing removes the last added copy and adding twice calls twice; lambdas get a token.
// The handler list is an immutable snapshot replaced on every change, so a raise costs one lock and one
// reference count and never allocates, and handlers run outside the lock.
template <class... Args> class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The owner may be a derived object of the method's class. Owners derived from Object are skipped
    // and dropped once destroyed; other owners are called for as long as they stay subscribed.
    template <class C, class M>
    requires std::is_base_of_v<M, C>
    void Add(C* owner, void (M::*method)(Args...)) {
        if (!owner || !method) return;
        Handler h = MemberHandler(owner, method);
        if constexpr (std::is_base_of_v<Object, C>) {
            h.life = static_cast<const Object*>(owner)->LifeToken().lock();
            if (!h.Alive()) return;
        }
        Append(std::move(h));
    }

    template <class C, class M>
    requires std::is_base_of_v<M, C>
    void Remove(C* owner, void (M::*method)(Args...)) {
        if (!owner || !method) return;
        RemoveLast(MemberHandler(owner, method));
    }

    void Add(void (*function)(Args...)) {
        if (!function) return;
        Handler h;
        h.invoke = &InvokeFree;
        h.free = function;
        Append(std::move(h));
    }

    void Remove(void (*function)(Args...)) {
        if (!function) return;
        Handler h;
        h.invoke = &InvokeFree;
        h.free = function;
        RemoveLast(h);
    }

    template <detail::EventCallable<Args...> F> EventToken Add(F&& function) {
        return AddFunction(nullptr, Function(std::forward<F>(function)));
    }

    // The lambda is skipped and dropped once the owner object is destroyed.
    template <detail::EventCallable<Args...> F> EventToken Add(const Object* owner, F&& function) {
        return AddFunction(owner, Function(std::forward<F>(function)));
    }

    void Remove(EventToken token) {
        if (!token) return;
        Handler h;
        h.token = token.id_;
        RemoveLast(h);
    }

    // Calls the handlers subscribed when the raise began. An exception from a handler ends the raise
    // and reaches the raiser.
    void Raise(Args... args) {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = list_;
        }
        if (!snapshot) return;
        // Dead handlers are dropped before any handler runs: a handler may destroy the object that
        // owns this event, after which the event must not be touched again.
        for (const Handler& h : *snapshot) {
            if (!h.Alive()) {
                DropDead();
                break;
            }
        }
        for (const Handler& h : *snapshot)
            if (h.Alive()) h.invoke(h, args...);
    }

    void operator()(Args... args) { Raise(static_cast<Args&&>(args)...); }

    void Clear() {
        std::shared_ptr<const List> old;
        std::lock_guard lock(mutex_);
        old = std::move(list_);
    }

    // Handlers whose owner was destroyed no longer count.
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        if (!list_) return 0;
        std::size_t n = 0;
        for (const Handler& h : *list_)
            n += h.Alive() ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    static constexpr std::size_t kMethodBytes = sizeof(void(detail::EventAnyClass::*)());

    struct Handler {
        void (*invoke)(const Handler&, Args&...) = nullptr;
        void* target = nullptr;
        void (*free)(Args...) = nullptr;
        const void* methodType = nullptr;
        alignas(std::max_align_t) unsigned char method[kMethodBytes] = {};
        uint64_t token = 0;
        std::shared_ptr<const Function> function;
        // Holding the owner's liveness flag (not the owner) keeps the check on a raise a single load.
        std::shared_ptr<const ObjectLife> life;

        bool Alive() const { return !life || life->alive.load(std::memory_order_acquire); }
        bool SameAs(const Handler& o) const {
            if (token != 0 || o.token != 0) return token == o.token;
            return invoke == o.invoke && target == o.target && free == o.free && methodType == o.methodType &&
                   std::memcmp(method, o.method, kMethodBytes) == 0;
        }
    };
    using List = std::vector<Handler>;

    template <class M> static void InvokeMember(const Handler& h, Args&... args) {
        void (M::*method)(Args...);
        std::memcpy(&method, h.method, sizeof(method));
        (static_cast<M*>(h.target)->*method)(args...);
    }
    static void InvokeFree(const Handler& h, Args&... args) { h.free(args...); }
    static void InvokeFunction(const Handler& h, Args&... args) { (*h.function)(args...); }

    template <class C, class M> static Handler MemberHandler(C* owner, void (M::*method)(Args...)) {
        static_assert(sizeof(method) <= kMethodBytes, "member function pointer larger than expected");
        Handler h;
        h.invoke = &InvokeMember<M>;
        // The subobject the method runs on, so the same object reached through another base still matches.
        h.target = static_cast<M*>(owner);
        h.methodType = &detail::EventTypeTag<M>::id;
        std::memcpy(h.method, &method, sizeof(method));
        return h;
    }

    EventToken AddFunction(const Object* owner, Function function) {
        if (!function) return {};
        Handler h;
        h.invoke = &InvokeFunction;
        h.function = std::make_shared<const Function>(std::move(function));
        if (owner) {
            h.life = owner->LifeToken().lock();
            if (!h.Alive()) return {};
        }
        h.token = EventToken::Next();
        EventToken token(h.token);
        Append(std::move(h));
        return token;
    }

    void Append(Handler h) {
        auto next = std::make_shared<List>();
        std::shared_ptr<const List> old;
        std::lock_guard lock(mutex_);
        if (list_) {
            next->reserve(list_->size() + 1);
            *next = *list_;
        }
        next->push_back(std::move(h));
        old = std::exchange(list_, std::move(next));
    }

    // Old lists are released after the lock (declared first, destroyed last): a closure's destructor
    // may touch this event.
    void RemoveLast(const Handler& key) {
        std::shared_ptr<const List> old;
        std::lock_guard lock(mutex_);
        if (!list_) return;
        for (std::size_t i = list_->size(); i-- > 0;) {
            if (!(*list_)[i].SameAs(key)) continue;
            auto next = std::make_shared<List>(*list_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            old = std::exchange(list_, next->empty() ? nullptr : std::move(next));
            return;
        }
    }

    void DropDead() {
        std::shared_ptr<const List> old;
        std::lock_guard lock(mutex_);
        if (!list_) return;
        auto next = std::make_shared<List>();
        for (const Handler& h : *list_)
            if (h.Alive()) next->push_back(h);
        if (next->size() == list_->size()) return;
        old = std::exchange(list_, next->empty() ? nullptr : std::move(next));
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_; // null while empty
};

} // namespace Engine
