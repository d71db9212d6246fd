#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class TypeRegistry;

class ToggleEvent : public UiEvent<bool> {};

// An on/off switch; a click flips it while it is interactable.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ToggleEvent onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    bool isOn_ = true;
};

} // namespace Engine
