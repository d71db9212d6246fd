#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

// One pointer (a finger or a mouse button) as the event system tracks it from press to release.
// Positions are screen pixels, origin bottom-left. Handlers may change `position` before passing the
// event on (a multi-touch scroll view hands on the fingers' average); the event system takes the next
// position and delta from the device again, so the change lasts for that call only.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0; // finger id, or EventSystem::kMouseLeftId and the other mouse ids
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta; // movement since the previous frame
    InputButton button = InputButton::Left;

    // Hit under the pointer this frame and at the press; who got the press and who drags.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPressRaycast;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;

    bool eligibleForClick = false;
    bool dragging = false;
    // A press handler may clear it to receive drags from the first pixel of movement.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.f;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.f; }
};

} // namespace Engine
