#pragma once

#include "engine/events/Event.h"
#include "framework/ui/UIScreen.h"

// The robbery banner and the police-call button panel.
class RobberyScreenUI : public Tavrin::UIScreen {
public:
    Engine::Event<> OnButtonClicked;
};
