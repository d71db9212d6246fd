#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIScreen.h"

// The settings panel that drops in from above, with the three preference toggles and the legal pages.
class SettingsScreenUI : public Tavrin::UIScreen {
public:
    Engine::Ref<Engine::RectTransform> mainPanel;
    // Its first child is the icon that turns.
    Engine::Ref<Engine::Button> settingsButton;
    Engine::Ref<Engine::RectTransform> buttonsHolder;
    Engine::Ref<Engine::Button> exitButton;
    // Child 1 is the "off" look, child 2 the "on" look.
    Engine::Ref<Engine::Button> musicButton;
    Engine::Ref<Engine::Button> soundButton;
    Engine::Ref<Engine::Button> hapticsButton;
    Engine::Ref<Engine::Button> tosButton;
    Engine::Ref<Engine::Button> privacyButton;
    bool isPanelOpen = false;
    Engine::Vector2 panelPosition;
    Engine::Vector2 panelDisplacedPosition;

    static inline Engine::Event<> OnSettingsOpen;
    static inline Engine::Event<> OnSettingsClosed;
    Engine::Event<> OnMusicClicked;
    Engine::Event<> OnSoundClicked;
    Engine::Event<> OnHapticsClicked;
    Engine::Event<> OnTosClicked;
    Engine::Event<> OnPrivacyClicked;

    void Subscribe() override;
    void Start() override;

    void ShowPanel(bool show);
    void TogglePanel() { ShowPanel(!isPanelOpen); }
    void UpdateSettingsPanel(bool music, bool sound, bool haptics);
    static void ButtonEffects(Engine::Transform& node);

private:
    void Clicked(Engine::Event<>& event, const Engine::Ref<Engine::Button>& button);
};
