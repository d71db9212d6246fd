#pragma once

#include "sdk/core/json/LazyEvent.h"

#include <any>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Velmora {

// Untyped view of an observable value.
class ISmartProperty {
public:
    ISmartProperty() = default;
    ISmartProperty(const ISmartProperty&) = delete;
    ISmartProperty& operator=(const ISmartProperty&) = delete;
    virtual ~ISmartProperty() = default;

    virtual std::any UntypedValue() const = 0;
    // Converts to the property's type and goes through the typed setter (so events run); throws
    // std::bad_any_cast when the value does not convert.
    virtual void SetUntypedValue(const std::any& value) = 0;

    // The untyped change event: raised with the property after each change of its value.
    LazyEvent<ISmartProperty&> SmartPropertyValueChanged;
};

namespace Detail {

template <class T> struct IsOptionalLike : std::false_type {};
template <class U> struct IsOptionalLike<std::optional<U>> : std::true_type {};
template <class U> struct IsOptionalLike<std::shared_ptr<U>> : std::true_type {};

template <class T> std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    } else if constexpr (IsOptionalLike<T>::value) {
        if (!value) return "null";
        return ValueText(*value);
    } else {
        return "?";
    }
}

} // namespace Detail

// A value with change events. Writing the current value again changes nothing and raises nothing.
template <class T> class SmartProperty : public ISmartProperty {
public:
    SmartProperty() = default;
    // A value converts to a new property holding it.
    SmartProperty(T value) : storedValue(std::move(value)) {}

    const T& Value() const { return storedValue; }
    void SetValue(T value) {
        if (value == storedValue) return;
        T old = std::exchange(storedValue, std::move(value));
        RunChangeSteps(old);
    }

    // Stores the value without raising anything; true when it differed. Pair with SendUpdateEvent
    // to announce the change later.
    bool Update(T value) {
        if (value == storedValue) return false;
        storedValue = std::move(value);
        return true;
    }
    void SendUpdateEvent(const T& oldValue) { RunChangeSteps(oldValue); }

    // Read-only untyped content.
    std::any ContentObject() const { return storedValue; }

    std::any UntypedValue() const override { return storedValue; }
    void SetUntypedValue(const std::any& value) override {
        if (const T* typed = std::any_cast<T>(&value)) return SetValue(*typed);
        if constexpr (std::is_same_v<T, std::string>) {
            if (const char* const* text = std::any_cast<const char*>(&value)) return SetValue(*text);
            if (const std::string_view* view = std::any_cast<std::string_view>(&value))
                return SetValue(std::string(*view));
        }
        throw std::bad_any_cast();
    }

    // The value's text; "null" for an empty optional value.
    std::string ToString() const { return Detail::ValueText(storedValue); }

    // An absent property reads as the type's default value.
    static T ValueOf(const SmartProperty* property) { return property ? property->storedValue : T{}; }
    static T ValueOf(const std::shared_ptr<SmartProperty>& property) { return ValueOf(property.get()); }

    LazyEvent<const T&> ValueChanged;
    // (new value, old value)
    LazyEvent<const T&, const T&> ValueChangedFrom;

protected:
    // Runs first among the change steps; the old value is passed.
    virtual void ValueChange(const T& oldValue) { (void)oldValue; }

    T storedValue{};

private:
    void RunChangeSteps(const T& oldValue) {
        // Copies: a handler may write the property again while the others are still to run.
        const T current = storedValue;
        const T old = oldValue;
        ValueChange(old);
        ValueChanged.Raise(current);
        ValueChangedFrom.Raise(current, old);
        SmartPropertyValueChanged.Raise(*this);
    }
};

} // namespace Velmora
