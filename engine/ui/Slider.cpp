#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

void Slider::SetMinValue(float value) {
    if (std::isnan(value)) return;
    float before = this->value();
    min_ = value;
    Store(before, before, true);
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value)) return;
    float before = this->value();
    max_ = value;
    Store(before, before, true);
}

void Slider::SetWholeNumbers(bool value) {
    float before = this->value();
    wholeNumbers_ = value;
    Store(before, before, true);
}

float Slider::Constrain(float value) const {
    float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
    float v = Mathf::Clamp(value, lo, hi);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::Set(float value, bool notify) {
    // NaN would poison every later comparison; it is ignored.
    if (std::isnan(value)) return;
    Store(value, this->value(), notify);
}

void Slider::Store(float value, float before, bool notify) {
    float v = Constrain(value);
    value_ = v;
    if (notify && v != before) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.f;
    return Mathf::InverseLerp(min_, max_, value());
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(fraction)));
}

} // namespace Engine
