#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"
#include "sdk/core/locator/Exceptions.h"

#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Velmora {

// The elements of a sequence whose key was not seen before, in order; computed while iterating, in one
// pass, so nothing is read before it is asked for.
template <class Range, class KeySelector> class DistinctByView {
public:
    using Source = decltype(std::begin(std::declval<Range&>()));
    using Key = std::decay_t<std::invoke_result_t<KeySelector&, decltype(*std::declval<Source>())>>;

    class iterator {
    public:
        using value_type = std::decay_t<decltype(*std::declval<Source>())>;
        using difference_type = std::ptrdiff_t;
        iterator(DistinctByView* view, Source at) : view_(view), at_(at) { Settle(); }
        decltype(auto) operator*() const { return *at_; }
        iterator& operator++() {
            ++at_;
            Settle();
            return *this;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        // Stops at the next element with an unseen key and records the key.
        void Settle() {
            while (at_ != std::end(view_->range_) && !view_->seen_.insert(view_->selector_(*at_)).second)
                ++at_;
        }
        DistinctByView* view_;
        Source at_;
    };

    DistinctByView(Range& range, KeySelector selector) : range_(range), selector_(std::move(selector)) {}
    // One walk per view.
    iterator begin() {
        seen_.clear();
        return iterator(this, std::begin(range_));
    }
    iterator end() { return iterator(this, std::end(range_)); }

private:
    friend class iterator;
    Range& range_;
    KeySelector selector_;
    std::unordered_set<Key> seen_;
};

class ExtensionMethods {
public:
    // A sequence of exactly that one item.
    template <class T> static std::vector<T> Yield(T item) { return std::vector<T>{std::move(item)}; }

    template <class Range, class KeySelector> static auto DistinctBy(Range& source, KeySelector selector) {
        return DistinctByView<Range, KeySelector>(source, std::move(selector));
    }

    // For each direct child of the component's object, in child order, its first T when it has one.
    template <class T> static std::vector<T*> GetFirstComponents(const Engine::Component& component) {
        std::vector<T*> found;
        const Engine::Transform& parent = component.gameObject().transform();
        for (int i = 0; i < parent.childCount(); ++i)
            if (T* t = parent.GetChild(i)->gameObject().template GetComponent<T>()) found.push_back(t);
        return found;
    }

    // The element at count - 1; an empty list throws std::out_of_range.
    template <class List> static auto& Last(List& list) {
        if (list.empty()) throw std::out_of_range("Last of an empty list");
        return list[list.size() - 1];
    }

    // One element chosen uniformly (the engine's generator, or the given one); T's default for an
    // empty list.
    template <class T> static T PickRandom(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T> static T PickRandom(const std::vector<T>& list, Engine::RandomGenerator& generator) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(generator.Range(0, static_cast<int>(list.size())))];
    }

    // Fisher-Yates in place: for n from the count down to 2, the element at n - 1 changes place with
    // the one at a uniform index below n.
    template <class T> static void Shuffle(std::vector<T>& list) {
        ShuffleWith(list, [](int upper) { return Engine::Random::Range(0, upper); });
    }
    template <class T> static void Shuffle(std::vector<T>& list, Engine::RandomGenerator& generator) {
        ShuffleWith(list, [&](int upper) { return generator.Range(0, upper); });
    }

    // Exchanges two elements when both indexes lie within the list.
    template <class T> static void Swap(std::vector<T>& list, int i, int j) {
        const int n = static_cast<int>(list.size());
        if (i < 0 || j < 0 || i >= n || j >= n) return;
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }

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

private:
    template <class T, class Draw> static void ShuffleWith(std::vector<T>& list, Draw&& draw) {
        for (int n = static_cast<int>(list.size()); n > 1; --n)
            std::swap(list[static_cast<size_t>(draw(n))], list[static_cast<size_t>(n - 1)]);
    }
};

} // namespace Velmora
