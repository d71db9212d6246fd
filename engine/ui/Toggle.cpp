/*
 * Flips a stored state on a primary click and tells listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/PointerEventData.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    // Stored before the event, so a listener reading isOn() gets the new state.
    isOn_ = value;
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

} // namespace Engine
