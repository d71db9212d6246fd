#pragma once

#include <algorithm>
#include <cstddef>
#include <list>

namespace Velmora {

// A queue over a doubly linked list, so that any element can be taken out of it.
template <class T> class ManagedQueue {
public:
    void Enqueue(T item) { list_.push_back(std::move(item)); }
    // The head; the queue must not be empty.
    T Dequeue() {
        T item = std::move(list_.front());
        list_.pop_front();
        return item;
    }
    const T& Peek() const { return list_.front(); }
    // The first occurrence; true when there was one.
    bool Remove(const T& item) {
        auto it = std::find(list_.begin(), list_.end(), item);
        if (it == list_.end()) return false;
        list_.erase(it);
        return true;
    }
    template <class Predicate> std::size_t RemoveAllMatching(Predicate&& predicate) {
        const std::size_t before = list_.size();
        list_.remove_if(predicate);
        return before - list_.size();
    }
    bool Contains(const T& item) const { return std::find(list_.begin(), list_.end(), item) != list_.end(); }
    void Clear() { list_.clear(); }
    std::size_t Count() const { return list_.size(); }

    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }
    std::list<T>& List() { return list_; }
    const std::list<T>& List() const { return list_; }

private:
    std::list<T> list_;
};

} // namespace Velmora
