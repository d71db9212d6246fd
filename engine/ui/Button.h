#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class ButtonClickedEvent : public UiEvent<> {};

// Raises onClick when a primary press and release land on it, while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace Engine
