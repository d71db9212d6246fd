#pragma once

#include "sdk/core/locator/Exceptions.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Velmora {

class ExtensionMethods {
public:
    // Depth-first order in which every item comes after its dependencies; items without a path
    // between them keep the source order, and an item reached twice is placed once. Meeting an item
    // whose visit is still under way is a cycle: with throwOnCycle an InvalidOperationException
    // "Cyclic dependency found on item '<describe(item)>'", otherwise that edge is ignored.
    // Dependencies outside the source are placed too. T must be ordered (pointers, ids).
    template <class T, class Dependencies, class Describe>
    static std::vector<T> TopologicalSort(const std::vector<T>& source, Dependencies&& dependencies,
                                          bool throwOnCycle, Describe&& describe) {
        std::vector<T> sorted;
        sorted.reserve(source.size());
        std::map<T, bool> visited; // item -> placed in the output
        std::function<void(const T&)> visit = [&](const T& item) {
            auto [it, fresh] = visited.emplace(item, false);
            if (!fresh) {
                if (!it->second && throwOnCycle)
                    throw InvalidOperationException("Cyclic dependency found on item '" + describe(item) +
                                                    "'");
                return;
            }
            for (const T& dependency : dependencies(item))
                visit(dependency);
            visited[item] = true;
            sorted.push_back(item);
        };
        for (const T& item : source)
            visit(item);
        return sorted;
    }

    template <class T, class Dependencies>
    static std::vector<T> TopologicalSort(const std::vector<T>& source, Dependencies&& dependencies,
                                          bool throwOnCycle) {
        return TopologicalSort(source, std::forward<Dependencies>(dependencies), throwOnCycle,
                               [](const T&) { return std::string("?"); });
    }
};

} // namespace Velmora
