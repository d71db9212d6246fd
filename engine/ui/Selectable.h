#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine {

class RectTransform;
class TypeRegistry;

// Base of the widgets a pointer operates (buttons, toggles, sliders). A widget is interactable when
// its own switch is on and every enabled canvas group above allows interaction.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool IsInteractable() const;
    // A primary press on this widget is held.
    bool isPressed() const { return pressed_; }

    RectTransform* rectTransform() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace Engine
