#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class RectTransform;
class TypeRegistry;

class SliderEvent : public UiEvent<float> {};

// A value between minValue and maxValue (rounded to whole numbers when asked).
//
// With a fill rectangle, the fill spans its parent (the fill area) from the start edge up to the
// value, and a press or a drag sets the value from where the pointer lies along the fill area,
// clamped to the range. A press on the handle keeps the handle's offset from the pointer, so grabbing
// it does not make the value jump. Without a fill rectangle the slider's own rectangle is the area.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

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

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    float Constrain(float value) const;
    void Set(float value, bool notify);
    // Keeps `value` constrained; `before` is what value() read before the change.
    void Store(float value, float before, bool notify);
    // The rectangle the pointer is measured against.
    RectTransform* DragArea() const;
    int Axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    bool MayDrag(const PointerEventData& eventData) const;
    void DragTo(Vector2 screenPoint);
    // Places the fill and the handle at the value.
    void UpdateVisuals();

    float min_ = 0.f;
    float max_ = 1.f;
    float value_ = 0.f;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    Vector2 grabOffset_; // the pointer's offset from the handle's centre at the press, area space
};

} // namespace Engine
