/*
 * Keeps weak handles in a vector, so iteration follows the order of adding and each lookup is a
 * linear scan.
 */
#pragma once

// An insertion-ordered set of weak handles, until the engine has its own ordered set.

#include "engine/core/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Tavrin::Interim {

// Entries leave only through Remove or Clear, so Count and iteration can include handles whose
// object is gone. Add and Remove invalidate iterators; do not call them inside a loop over the
// set.
template <class T> class RefSet {
public:
    bool Add(T* item) {
        if (!item || Contains(item)) return false;
        items_.emplace_back(item);
        return true;
    }
    bool Remove(const T* item) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& r) { return r.Identity() == item; });
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }
    bool Contains(const T* item) const {
        return std::any_of(items_.begin(), items_.end(), [&](const auto& r) { return r.Identity() == item; });
    }
    std::size_t Count() const { return items_.size(); }
    void Clear() { items_.clear(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Engine::Ref<T>> items_;
};

} // namespace Tavrin::Interim
