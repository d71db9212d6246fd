/*
 * Picks random list elements and keeps lists down to a fixed number of recent items. The shorter
 * GetRandom overloads pass through to the first one, so its range check covers them all. The
 * returned reference points into the list and lasts only until that element is moved or removed.
 */
#pragma once

#include "engine/math/Random.h"

#include <cstddef>
#include <string>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Tavrin {

struct CollectionExtensions {
    // An element at a uniform index from min to max - 1; max 0 means the list's count.
    template <class T> static const T& GetRandom(const std::vector<T>& list, int& index, int min, int max) {
        if (max == 0) max = static_cast<int>(list.size());
        // An empty list ends here too: max 0 becomes the count 0, and min 0 is not below it.
        if (min < 0 || min >= max || static_cast<size_t>(max) > list.size())
            throw std::out_of_range("GetRandom: no element between " + std::to_string(min) + " and " +
                                    std::to_string(max - 1) + " in a list of " + std::to_string(list.size()));
        index = Engine::Random::Range(min, max);
        return list[static_cast<size_t>(index)];
    }
    template <class T> static const T& GetRandom(const std::vector<T>& list, int min, int max) {
        int index = 0;
        return GetRandom(list, index, min, max);
    }
    template <class T> static const T& GetRandom(const std::vector<T>& list) { return GetRandom(list, 0, 0); }

    // A bounded window: appended below maxCount, else the oldest drops out.
    template <class T> static void Push(std::vector<T>& list, T item, int maxCount) {
        if (maxCount <= 0) return;
        if (list.size() < static_cast<size_t>(maxCount)) {
            list.push_back(std::move(item));
            return;
        }
        // Shifts everything one place down to free the last slot: with maxCount 3, pushing 4 onto
        // 1, 2, 3 leaves 2, 3, 4.
        for (size_t i = 1; i < static_cast<size_t>(maxCount); ++i)
            list[i - 1] = std::move(list[i]);
        list[static_cast<size_t>(maxCount) - 1] = std::move(item);
    }
};

} // namespace Tavrin
