#pragma once

#include "engine/math/Random.h"

#include <vector>

// One element drawn uniformly; the caller has made sure the list is not empty.
template <class T> T& UniformPick(std::vector<T>& list) {
    return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}
