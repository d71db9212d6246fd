#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
// takes effect from the next dispatch.
template <class S> class Signal final : public SignalBase {
public:
    using Listener = std::function<void(const S&)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    SignalToken AddListener(Listener listener, int order = 0) {
        if (!listener) return {};
        Entry entry{order, SignalToken::Next(), std::make_shared<const Listener>(std::move(listener))};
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

    void RemoveListener(SignalToken token) {
        if (!token) return;
        std::shared_ptr<const List> old;
        std::lock_guard lock(mutex_);
        if (!list_) return;
        auto it =
            std::find_if(list_->begin(), list_->end(), [&](const Entry& e) { return e.id == token.id_; });
        if (it == list_->end()) return;
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + (it - list_->begin()));
        old = std::exchange(list_, next->empty() ? nullptr : std::move(next));
    }

    // An exception from a listener ends the dispatch and reaches the caller.
    void Dispatch(const S& signal) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = list_;
        }
        if (!snapshot) return;
        for (const Entry& e : *snapshot)
            (*e.listener)(signal);
    }

private:
    struct Entry {
        int order;
        uint64_t id;
        std::shared_ptr<const Listener> listener;
    };
    using List = std::vector<Entry>;

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_; // sorted by order, then by id; null while empty
};

} // namespace Engine
