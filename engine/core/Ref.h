#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

// Weak handle to an engine object. Converts to false once the object is destroyed, so code may keep
// it across frames where a raw pointer would dangle.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    Ref(T& object) { Reset(&object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* object = nullptr) {
        if (object && object->IsAlive()) {
            ptr_ = object;
            life_ = static_cast<const Object*>(object)->LifeToken();
        } else {
            ptr_ = nullptr;
            life_.reset();
        }
    }

    T* Get() const {
        if (!ptr_) return nullptr;
        auto life = life_.lock();
        return (life && life->alive.load(std::memory_order_acquire)) ? ptr_ : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Compares identity; two dead handles compare equal to null.
    template <class U> bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // Casts like a dynamic cast; an object of another class gives a null handle.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    // The raw pointer as stored, without a liveness check: identity only, never dereference it.
    const T* Identity() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<ObjectLife> life_;
};

} // namespace Engine
