#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/ScrollRect.h"

// A scroll view that follows the average position of the fingers on handheld devices; a gesture
// whose finger count changes while dragging stops moving the list. Desktop drags pass unchanged.
class MultiTouchScrollRect : public Engine::ScrollRect {
public:
    int minimumTouchCount = 1;
    int maximumTouchCount = 2;

    // The average of the first touches counted; the last such position while no finger is down.
    Engine::Vector2 MultiTouchPosition() const;

    void Update() override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    int GetInitialTouchCount() const { return initialTouchCount; }

private:
    int MinimumTouches() const;
    int MaximumTouches() const;
    // Whether the event goes on to the scroll view, its position then the fingers' average on a
    // handheld device; a move (begin-drag, drag) also needs the gesture's first finger count.
    bool Filter(Engine::PointerEventData& eventData, bool isMove) const;

    int initialTouchCount = 0;
    mutable Engine::Vector2 lastPosition_;
};
