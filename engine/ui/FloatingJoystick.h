#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine {

class RectTransform;
class TypeRegistry;

enum class AxisOptions { Both, Horizontal, Vertical };

// An on-screen stick that appears where a finger lands. It sits on a UI object that catches the
// touches (its area), with a background child and a handle child of the background (by default the
// first child and the first grandchild; background and handle centred pivots).
//
// A press moves the background under the finger and shows it. Dragging gives the offset of the
// finger from the background's centre in units of the background's radius (half its size): with a
// length at or below deadZone it reads zero, beyond 1 it is cut to length 1; a disabled axis
// (axisOptions) reads zero. The handle shows the offset times handleRange radii. A snapped axis reads
// -1, 0 or 1: with both axes in use, by which of eight 45-degree sectors the offset points into; alone,
// by its sign. Release hides the background and zeroes everything. One finger at a time drives it;
// others are ignored until it is released.
class FloatingJoystick : public Component,
                         public IPointerDownHandler,
                         public IDragHandler,
                         public IPointerUpHandler {
public:
    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    // The offset after dead zone, cut and axis options, before snapping.
    Vector2 input() const { return input_; }
    bool isHeld() const { return held_; }

    // Neither is negative (reads included: files and copies write the fields raw).
    float handleRange() const { return handleRange_ > 0.f ? handleRange_ : 0.f; }
    void SetHandleRange(float range) { handleRange_ = range < 0.f ? 0.f : range; }
    float deadZone() const { return deadZone_ > 0.f ? deadZone_ : 0.f; }
    void SetDeadZone(float zone) { deadZone_ = zone < 0.f ? 0.f : zone; }
    AxisOptions axisOptions() const { return axisOptions_; }
    void SetAxisOptions(AxisOptions options) { axisOptions_ = options; }
    bool snapX() const { return snapX_; }
    void SetSnapX(bool value) { snapX_ = value; }
    bool snapY() const { return snapY_; }
    void SetSnapY(bool value) { snapY_ = value; }

    RectTransform* background() const;
    void SetBackground(RectTransform* background) { background_.Reset(background); }
    RectTransform* handle() const;
    void SetHandle(RectTransform* handle) { handle_.Reset(handle); }

    // Hides the background, centres the handle and zeroes the axes, as a release does.
    virtual void Reset();

    void Start() override; // hides the background until the first touch
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    float Snap(float value, bool horizontalAxis) const;

    Ref<RectTransform> background_;
    Ref<RectTransform> handle_;
    float handleRange_ = 1.f;
    float deadZone_ = 0.f;
    AxisOptions axisOptions_ = AxisOptions::Both;
    bool snapX_ = false;
    bool snapY_ = false;
    Vector2 input_;
    bool held_ = false;
    int pointerId_ = 0;
};

} // namespace Engine
