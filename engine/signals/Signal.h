#pragma once

#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Handle of a signal listener; ids are unique across all signals.
class SignalToken {
public:
    SignalToken() = default;
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const SignalToken&) const = default;

private:
    template <class> friend class Signal;
    explicit SignalToken(uint64_t id) : id_(id) {}
    static uint64_t Next() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    uint64_t id_ = 0;
};

// Lets the bus own signals of every type.
class SignalBase {
public:
    virtual ~SignalBase() = default;
};

// Synchronous broadcast of one signal type. Listeners run in ascending order, ties in the order they
// were added. A dispatch walks the listeners present when it began, so adding or removing during it
// takes effect from the next dispatch. A listener added for an owner object is skipped and dropped once
// the owner is destroyed, as event handlers are, so a signal never calls into a dead system.
template <class S> class Signal final : public SignalBase {
public:
    using Listener = std::function<void(const S&)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    SignalToken AddListener(Listener listener, int order = 0) {
        return Add(nullptr, std::move(listener), order);
    }
    SignalToken AddListener(const Object* owner, Listener listener, int order = 0) {
        return Add(owner, std::move(listener), order);
    }
    template <class C, class M>
    requires std::is_base_of_v<M, C> && std::is_base_of_v<Object, C>
    SignalToken AddListener(C* owner, void (M::*method)(const S&), int order = 0) {
        if (!owner || !method) return {};
        M* target = owner;
        Listener call = [target, method](const S& signal) { (target->*method)(signal); };
        return Add(owner, std::move(call), order);
    }

    void RemoveListener(SignalToken token) {
        if (!token) return;
        Remove([&](const Entry& e) { return e.id == token.id_; });
    }

    // An exception from a listener ends the dispatch and reaches the caller.
    void Dispatch(const S& signal) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = list_;
        }
        if (!snapshot) return;
        // Dead listeners go before any listener runs: one may destroy what owns this signal's bus.
        for (const Entry& e : *snapshot)
            if (!e.Alive()) {
                Remove([](const Entry& x) { return !x.Alive(); });
                break;
            }
        for (const Entry& e : *snapshot)
            if (e.Alive()) (*e.listener)(signal);
    }

    // Listeners whose owner was destroyed no longer count.
    std::size_t ListenerCount() const {
        std::lock_guard lock(mutex_);
        return list_ ? static_cast<std::size_t>(std::count_if(list_->begin(), list_->end(),
                                                              [](const Entry& e) { return e.Alive(); }))
                     : 0;
    }

private:
    struct Entry {
        int order;
        uint64_t id;
        std::shared_ptr<const Listener> listener;
        std::shared_ptr<const ObjectLife> life; // null: no owner
        bool Alive() const { return !life || life->alive.load(std::memory_order_acquire); }
    };
    using List = std::vector<Entry>;

    SignalToken Add(const Object* owner, Listener listener, int order) {
        if (!listener) return {};
        Entry entry{order, SignalToken::Next(), std::make_shared<const Listener>(std::move(listener)),
                    nullptr};
        if (owner) {
            entry.life = owner->LifeToken().lock();
            if (!entry.Alive()) return {};
        }
        SignalToken token(entry.id);
        std::shared_ptr<const List> old;
        std::lock_guard lock(mutex_);
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        auto at = std::upper_bound(next->begin(), next->end(), order,
                                   [](int o, const Entry& e) { return o < e.order; });
        next->insert(at, std::move(entry));
        old = std::exchange(list_, std::move(next));
        return token;
    }

    // Old lists are released after the lock: a closure's destructor may touch this signal.
    template <class Match> void Remove(Match&& match) const {
        std::shared_ptr<const List> old;
        std::lock_guard lock(mutex_);
        if (!list_ || std::none_of(list_->begin(), list_->end(), match)) return;
        auto next = std::make_shared<List>();
        for (const Entry& e : *list_)
            if (!match(e)) next->push_back(e);
        old = std::exchange(list_, next->empty() ? nullptr : std::move(next));
    }

    mutable std::mutex mutex_;
    // Sorted by order, then by id; null while empty. A dispatch may prune it.
    mutable std::shared_ptr<const List> list_;
};

} // namespace Engine
