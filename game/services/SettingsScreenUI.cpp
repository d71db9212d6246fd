/*
 * Slides the settings panel in and out and turns button clicks into events. A preference click
 * reaches SettingsSystem, which changes the player record and answers with OnSettingsChanged;
 * UpdateSettingsPanel then sets the toggles from the values it is given. ShowPanel first asks
 * SettingsSystem for permission, and reports opening and closing through static events.
 */
#include "game/services/SettingsScreenUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/FadingScreenUI.h"
#include "game/core/UiTweens.h"
#include "game/services/SettingsSystem.h"

namespace {
// Hides both looks before showing one, so the result doesn't depend on the earlier state. With
// fewer than three children there is no child 2, and the button is left alone.
void ShowLook(const Engine::Ref<Engine::Button>& toggle, bool on) {
    if (!toggle) return;
    Engine::Transform& t = toggle->transform();
    if (t.childCount() < 3) return;
    t.GetChild(1)->gameObject().SetActive(false);
    t.GetChild(2)->gameObject().SetActive(false);
    t.GetChild(on ? 2 : 1)->gameObject().SetActive(true);
}
} // namespace

void SettingsScreenUI::Subscribe() {
    if (exitButton) exitButton->onClick.AddListener(this, [this] { ShowPanel(false); });
    if (settingsButton) settingsButton->onClick.AddListener(this, [this] { TogglePanel(); });
    // The lambdas keep pointers to members of this screen, so the screen has to outlive these
    // listeners.
    for (auto [button, event] : {std::pair{&musicButton, &OnMusicClicked}, {&soundButton, &OnSoundClicked},
                                 {&hapticsButton, &OnHapticsClicked}, {&tosButton, &OnTosClicked},
                                 {&privacyButton, &OnPrivacyClicked}})
        if (*button) (*button)->onClick.AddListener(this, [this, button, event] { Clicked(*event, *button); });
    if (buttonsHolder) buttonsHolder->SetAnchoredPosition({0, 80});
}

void SettingsScreenUI::Clicked(Engine::Event<>& event, const Engine::Ref<Engine::Button>& button) {
    // A local copy, because a listener may remove the screen and with it the member that button
    // refers to; the copy is tested after the event.
    Engine::Ref<Engine::Button> node = button;
    event.Raise();
    if (node) ButtonEffects(node->transform());
}

void SettingsScreenUI::Start() {
    // Added before the panel check, so the toggles follow the settings even without a panel.
    SettingsSystem::OnSettingsChanged.Add(this, &SettingsScreenUI::UpdateSettingsPanel);
    if (!mainPanel) return;
    panelPosition = mainPanel->anchoredPosition();
    panelDisplacedPosition = panelPosition + Engine::Vector2(0, 2048);
    mainPanel->SetAnchoredPosition(panelDisplacedPosition);
    mainPanel->gameObject().SetActive(false);
}

void SettingsScreenUI::ShowPanel(bool show) {
    // Applies to closing as well as opening. isPanelOpen keeps its value on a refusal, so the next
    // toggle asks for the same change again.
    if (SettingsSystem::i && !SettingsSystem::i->CanOpenSettings()) return;
    isPanelOpen = show;
    if (settingsButton && settingsButton->transform().childCount() > 0) {
        Engine::Transform& icon = *settingsButton->transform().GetChild(0);
        ButtonEffects(icon);
        Engine::Tweens::LocalRotate(icon, {0, 0, -180}, 0.4f, Engine::RotateMode::LocalAxisAdd)
            .SetEase(Engine::Ease::InOutBack);
    }
    if (!mainPanel) return;
    Engine::RectTransform& panel = *mainPanel;
    Engine::Ref<Engine::RectTransform> weak(panel);
    if (show) {
        panel.gameObject().SetActive(true);
        if (FadingScreenUI::i) FadingScreenUI::i->FadeIn(0.3f, transform());
        // Ends a closing slide that is still running; its completion would switch the reopened
        // panel off.
        Engine::Tweens::Kill(panel);
        UiTweens::AnchorMove(panel, panelPosition, 0.3f).SetEase(Engine::Ease::InOutBack).OnComplete([weak] {
            if (weak) UiTweens::PunchAnchored(*weak, {0, 32}, 0.6f, 4, 2);
        });
        OnSettingsOpen.Raise();
    } else {
        if (FadingScreenUI::i) FadingScreenUI::i->FadeOut(0.3f);
        Engine::Tweens::Kill(panel);
        UiTweens::AnchorMove(panel, panelDisplacedPosition, 0.3f).SetEase(Engine::Ease::InOutBack).OnComplete([weak] {
            // Only now, so that the panel stays visible on its way out.
            if (weak) weak->gameObject().SetActive(false);
        });
        // Raised as the slide starts, so SettingsSystem::ResumeInput runs while the panel is still
        // moving.
        OnSettingsClosed.Raise();
    }
}

void SettingsScreenUI::UpdateSettingsPanel(bool music, bool sound, bool haptics) {
    ShowLook(musicButton, music);
    ShowLook(soundButton, sound);
    ShowLook(hapticsButton, haptics);
    if (!mainPanel) return;
    // Goes back to where the last punch began, so quick toggles don't add up their offsets.
    Engine::Tweens::RewindAndKill(*mainPanel);
    UiTweens::PunchAnchored(*mainPanel, {0, 16}, 0.6f, 8, 2);
}

void SettingsScreenUI::ButtonEffects(Engine::Transform& node) {
    UiTweens::RewindAndPunchScale(node, -0.15f, 0.2f, 4, 1);
}
