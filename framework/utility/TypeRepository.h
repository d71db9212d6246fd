/*
 * Stores one shared value per class, keyed by the exact type named in the call. A value stored
 * under a derived class is therefore not found through its base.
 */
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>

namespace Tavrin {

// Values of a base type T kept by their class.
template <class T> class TypeRepository {
public:
    TypeRepository() = default;
    explicit TypeRepository(std::map<std::type_index, std::shared_ptr<T>> data) : dataBase(std::move(data)) {}

    template <class U> std::shared_ptr<U> Get() const {
        auto it = dataBase.find(typeid(U));
        if (it == dataBase.end()) throw std::out_of_range("TypeRepository: no value of the class");
        // The cast is unchecked: a map given to the constructor must hold, under each key, a value
        // of that class.
        return std::static_pointer_cast<U>(it->second);
    }
    template <class U> bool HasType() const { return dataBase.count(typeid(U)) != 0; }
    // An existing value stays; OverrideData is the counterpart that replaces but never adds.
    template <class U> void TryCreateData(std::shared_ptr<U> value) { dataBase.emplace(typeid(U), std::move(value)); }
    template <class U> void OverrideData(std::shared_ptr<U> value) {
        auto it = dataBase.find(typeid(U));
        if (it != dataBase.end()) it->second = std::move(value);
    }
    // Only the class of the argument counts, not which object it points to.
    template <class U> void Remove(const std::shared_ptr<U>&) { dataBase.erase(typeid(U)); }

    std::map<std::type_index, std::shared_ptr<T>> dataBase;
};

} // namespace Tavrin
