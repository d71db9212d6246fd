#pragma once

#include "sdk/core/json/LazyEvent.h"
#include "sdk/core/json/SmartProperty.h"

#include <charconv>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Velmora {

namespace Serialization::Json {
class JsonParser;
}

// Text keys to values in insertion order; the JSON writer and the merge depend on that order.
// Small maps are searched linearly, larger ones through a hash index kept up by the changing
// operations (lookups never change the map, so concurrent readers are safe).
template <class V> class OrderedMap {
public:
    using value_type = std::pair<std::string, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(OrderedMap&& other) noexcept = default;
    OrderedMap& operator=(OrderedMap&& other) noexcept = default;

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    const V* Find(std::string_view key) const {
        size_t i = IndexOf(key);
        return i == npos ? nullptr : &items_[i].second;
    }
    bool Contains(std::string_view key) const { return IndexOf(key) != npos; }

    // False (and nothing stored) when the key is present already.
    bool Insert(std::string key, V value) {
        if (Contains(key)) return false;
        items_.emplace_back(std::move(key), std::move(value));
        if (index_) {
            index_->emplace(items_.back().first, items_.size() - 1);
        } else if (items_.size() > kLinearLimit) {
            BuildIndex();
        }
        return true;
    }
    // For keys "0", "1", ... in order (array elements): no index is kept, as an element's key leads
    // straight to its position.
    void AppendElement(std::string key, V value) {
        items_.emplace_back(std::move(key), std::move(value));
        if (index_) index_->emplace(items_.back().first, items_.size() - 1);
    }
    bool Erase(std::string_view key) {
        size_t i = IndexOf(key);
        if (i == npos) return false;
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        if (index_) BuildIndex();
        return true;
    }
    void Clear() {
        items_.clear();
        index_.reset();
    }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    static constexpr size_t kLinearLimit = 8;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, size_t, Hash, std::equal_to<>>;

    size_t IndexOf(std::string_view key) const {
        if (index_) {
            auto it = index_->find(key);
            return it == index_->end() ? npos : it->second;
        }
        if (items_.size() > kLinearLimit) {
            size_t position = 0;
            auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), position);
            if (error == std::errc() && end == key.data() + key.size() && position < items_.size() &&
                items_[position].first == key)
                return position;
        }
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].first == key) return i;
        return npos;
    }
    void BuildIndex() {
        index_ = std::make_unique<Index>();
        index_->reserve(items_.size() * 2);
        for (size_t i = 0; i < items_.size(); ++i)
            index_->emplace(items_[i].first, i);
    }

    std::vector<value_type> items_;
    std::unique_ptr<Index> index_;
};

// A tree of text values: leaves are observable text properties, inner nodes are sub-trees. A key
// names a property or a sub-tree of one tree, never both. Keys with "/" are paths resolved step by
// step, but a key stored unsplit at one level is always found first. Not safe for concurrent use.
class PropertyTree {
public:
    using Property = SmartProperty<std::string>;
    using PropertyPtr = std::shared_ptr<Property>;
    using TreePtr = std::shared_ptr<PropertyTree>;

    static constexpr char ConfigTreeSeparatorChar = '/';

    PropertyTree();
    PropertyTree(const PropertyTree&) = delete;
    PropertyTree& operator=(const PropertyTree&) = delete;
    virtual ~PropertyTree();

    // The property under the key or path; null when any step is missing.
    PropertyPtr GetProperty(std::string_view key) const;
    // The property under the key or path, created (with the missing sub-trees of the path) holding
    // `defaultValue` when there is none. The tree keeps what it answers.
    PropertyPtr GetProperty(std::string_view key, std::string_view defaultValue);
    // The sub-tree under the key or path; a missing intermediate step of a path is logged.
    TreePtr GetPropertyTree(std::string_view key) const;

    bool ContainsKey(std::string_view key) const;
    bool ContainsPropertyKey(std::string_view key) const;
    bool ContainsPropertyTreeKey(std::string_view key) const;

    // Stored under the whole key, unsplit. A key already used by a property or sub-tree is refused.
    void AddProperty(std::string key, std::string value);
    void AddProperty(std::string key, PropertyPtr property);
    void AddOrUpdateProperty(std::string_view key, std::string value);
    void AddPropertyTree(std::string key, TreePtr tree);
    // Remove the entry under the whole key (no path resolution).
    void RemoveProperty(std::string_view key);
    void RemovePropertyTree(std::string_view key);

    const OrderedMap<PropertyPtr>& Properties() const { return properties; }
    const OrderedMap<TreePtr>& PropertyTrees() const { return propertyTrees; }

    // Merges a patch: sub-trees recursively, leaves by value; the patch's own objects are taken
    // where this tree lacks a key. A patch value "null" replaces a sub-tree by a leaf; no key is
    // removed. Change events are held back until the whole patch is in: every changed leaf raises
    // its events once, then each merged sub-tree and finally this tree raise ObjectChanged once.
    virtual void Update(const PropertyTree& patch);
    virtual void OnObjectChanged();

    // The tree stands for a JSON array; its keys are then the element indexes.
    bool HasSequentialLayout = false;
    LazyEvent<> ObjectChanged;

protected:
    // Moves the other tree's entries and layout into this (empty) tree, leaving the other empty.
    void TakeContents(PropertyTree& other);

    // While set, changes raise no ObjectChanged.
    bool disableEvents = false;

private:
    friend class Serialization::Json::JsonParser;
    // The reader's insertion: no events, and false (nothing stored) when the key is taken.
    bool TryAddParsed(std::string&& key, PropertyPtr&& property) {
        // Array indexes are new by construction.
        if (HasSequentialLayout) {
            properties.AppendElement(std::move(key), std::move(property));
            return true;
        }
        return !propertyTrees.Contains(key) && properties.Insert(std::move(key), std::move(property));
    }
    bool TryAddParsed(std::string&& key, TreePtr&& tree) {
        if (HasSequentialLayout) {
            propertyTrees.AppendElement(std::move(key), std::move(tree));
            return true;
        }
        return !properties.Contains(key) && propertyTrees.Insert(std::move(key), std::move(tree));
    }

    struct PendingEvents {
        std::vector<std::pair<PropertyPtr, std::string>> leaves;
        std::vector<TreePtr> trees;
    };
    void Merge(const PropertyTree& patch, PendingEvents& pending);
    void Changed() {
        if (!disableEvents) OnObjectChanged();
    }

    OrderedMap<PropertyPtr> properties;
    OrderedMap<TreePtr> propertyTrees;
};

} // namespace Velmora
