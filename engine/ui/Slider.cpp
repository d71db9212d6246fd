#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

void Slider::SetMinValue(float value) {
    if (std::isnan(value)) return;
    min_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value)) return;
    max_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

void Slider::Set(float value, bool notify) {
    // NaN would poison every later comparison; it is ignored.
    if (std::isnan(value)) return;
    float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
    float v = Mathf::Clamp(value, lo, hi);
    if (wholeNumbers_) v = Mathf::Round(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(fraction)));
}

} // namespace Engine
