#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// A set that iterates in insertion order, with O(1) Add, Remove and Contains: the registries of live
// instances that systems walk every frame, so that the walk is deterministic.
//
// The set may change while it is walked (a component disabled by the walk leaves its registry): a
// removed element that was not reached yet is skipped, an added one is reached at the end. Removed
// slots are reclaimed only while no walk is under way.
// Not thread-safe: registries belong to the main thread.
template <class T, class Hash = std::hash<T>, class Equal = std::equal_to<T>> class OrderedSet {
    struct Slot {
        T value;
        bool live;
    };

public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        iterator(const iterator& o) : set_(o.set_), index_(o.index_) { Enter(); }
        iterator& operator=(const iterator& o) {
            if (this != &o) {
                Leave();
                set_ = o.set_;
                index_ = o.index_;
                Enter();
            }
            return *this;
        }
        ~iterator() { Leave(); }

        const T& operator*() const { return set_->slots_[index_].value; }
        const T* operator->() const { return &set_->slots_[index_].value; }
        iterator& operator++() {
            ++index_;
            Skip();
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const iterator& o) const {
            return AtEnd() ? o.AtEnd() : !o.AtEnd() && index_ == o.index_;
        }

    private:
        friend class OrderedSet;
        iterator(const OrderedSet* set, size_t index) : set_(set), index_(index) {
            Enter();
            Skip();
        }
        void Enter() {
            if (set_) ++set_->walks_;
        }
        void Leave() {
            if (set_ && --set_->walks_ == 0) set_->Compact();
        }
        void Skip() {
            while (index_ < set_->slots_.size() && !set_->slots_[index_].live)
                ++index_;
        }
        bool AtEnd() const { return !set_ || index_ >= set_->slots_.size(); }

        const OrderedSet* set_ = nullptr;
        size_t index_ = 0;
    };
    using const_iterator = iterator;

    OrderedSet() = default;
    OrderedSet(const OrderedSet& o) { *this = o; }
    OrderedSet& operator=(const OrderedSet& o) {
        if (this != &o) {
            Clear();
            for (const T& v : o)
                Add(v);
        }
        return *this;
    }

    // False when the value is there already (its place stays).
    bool Add(const T& value) {
        Compact();
        auto [it, added] = index_.try_emplace(value, slots_.size());
        if (!added) return false;
        slots_.push_back({value, true});
        return true;
    }
    bool Remove(const T& value) {
        auto it = index_.find(value);
        if (it == index_.end()) return false;
        slots_[it->second].live = false;
        index_.erase(it);
        ++dead_;
        Compact();
        return true;
    }
    bool Contains(const T& value) const { return index_.count(value) != 0; }
    size_t Count() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    size_t size() const { return index_.size(); }
    void Clear() {
        for (auto& slot : slots_)
            slot.live = false;
        dead_ = slots_.size();
        index_.clear();
        Compact();
    }

    iterator begin() const { return iterator(this, 0); }
    // Past every slot, also those added during the walk.
    iterator end() const { return iterator(this, static_cast<size_t>(-1)); }

private:
    // Removed slots are dropped once they are half of all, and never during a walk.
    void Compact() const {
        if (walks_ != 0 || dead_ * 2 < slots_.size()) return;
        size_t out = 0;
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].live) continue;
            if (out != i) slots_[out] = std::move(slots_[i]);
            index_[slots_[out].value] = out;
            ++out;
        }
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(out), slots_.end());
        dead_ = 0;
    }

    // Mutable so that the end of a walk, which sees the set as const, can reclaim slots.
    mutable std::vector<Slot> slots_;
    mutable std::unordered_map<T, size_t, Hash, Equal> index_;
    mutable size_t dead_ = 0;
    mutable int walks_ = 0;
};

} // namespace Engine
