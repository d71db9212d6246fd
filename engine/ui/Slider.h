#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class TypeRegistry;

class SliderEvent : public UiEvent<float> {};

// A value between minValue and maxValue (rounded to whole numbers when asked).
class Slider : public Selectable {
public:
    SliderEvent onValueChanged;

    float minValue() const { return min_; }
    void SetMinValue(float value);
    float maxValue() const { return max_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    // Within the range (and whole when asked), also as read: files and copies write the field raw.
    float value() const { return Constrain(value_); }
    // Clamps (and rounds); raises onValueChanged when the value changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    float Constrain(float value) const;
    void Set(float value, bool notify);
    // Keeps `value` constrained; `before` is what value() read before the change.
    void Store(float value, float before, bool notify);

    float min_ = 0.f;
    float max_ = 1.f;
    float value_ = 0.f;
    bool wholeNumbers_ = false;
};

} // namespace Engine
