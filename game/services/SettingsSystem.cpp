/*
 * Keeps the mixer, the saved player record and the settings panel in step. A toggle flips one flag
 * and runs UpdateSettingsPanel, which applies the volumes, saves and raises OnSettingsChanged for
 * the screen. Advert events mute and unmute the mixer without touching the saved flags. The
 * panel's open and close events set and clear the game's IsInteracting flag.
 */
#include "game/services/SettingsSystem.h"

#include "engine/log/Log.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/GameData.h"
#include "framework/data/PlayerData.h"
#include "game/services/VibrationsSystem.h"
#include "platform/device/Device.h"
#include "sdk/ads/ZVSDK.h"

using Quarlo::VarozIrivez::ZVSDK;

SettingsSystem::~SettingsSystem() {
    // A newer instance that has already taken over i keeps its place.
    if (i == this) i = nullptr;
}

void SettingsSystem::OnInit() {
    i = this;
    SettingsScreenUI::OnSettingsOpen.Add(this, &SettingsSystem::StopInput);
    SettingsScreenUI::OnSettingsClosed.Add(this, &SettingsSystem::ResumeInput);
    if (screen) {
        screen->OnMusicClicked.Add(this, &SettingsSystem::ToggleMusic);
        screen->OnSoundClicked.Add(this, &SettingsSystem::ToggleSound);
        screen->OnHapticsClicked.Add(this, &SettingsSystem::ToggleHaptics);
        screen->OnTosClicked.Add(this, &SettingsSystem::ShowTosInfo);
        screen->OnPrivacyClicked.Add(this, &SettingsSystem::ShowPrivacyInfo);
    }
    ZVSDK::VideoDisplayEvent.Add(this, &SettingsSystem::MuteSound);
    ZVSDK::InterstitialDisplayEvent.Add(this, &SettingsSystem::MuteSound);
    // Failure and cancelling lift the mute just as success does; an ending left out here would
    // keep the sound off.
    for (auto* end : {&ZVSDK::VideoFailEvent, &ZVSDK::VideoCancelEvent, &ZVSDK::VideoSuccessEvent,
                      &ZVSDK::InterstitialFailEvent, &ZVSDK::InterstitialCloseEvent})
        end->Add(this, &SettingsSystem::UnmuteSound);
    // Brings the mixer and the listeners to the saved preferences at start; it also saves once.
    UpdateSettingsPanel();
}

void SettingsSystem::SetVolume(const char* parameter, float decibels) {
    if (audioMixerSound) audioMixerSound->SetFloat(parameter, decibels);
}

void SettingsSystem::ApplyPreferences() {
    SetVolume("Music", player->MusicEnabled ? kOn : kOff);
    SetVolume("Effects", player->SoundEnabled ? kOn : kOff);
}

void SettingsSystem::UpdateSettingsPanel() {
    // Applying the volumes during an advert would bring the sound back under it; MuteAudio(false)
    // catches up later.
    if (!muted_) ApplyPreferences();
    Tavrin::Bootstrap::SaveGame();
    OnSettingsChanged.Raise(player->MusicEnabled, player->SoundEnabled, player->HapticsEnabled);
}

void SettingsSystem::ToggleMusic() {
    player->MusicEnabled = !player->MusicEnabled;
    UpdateSettingsPanel();
}

void SettingsSystem::ToggleSound() {
    player->SoundEnabled = !player->SoundEnabled;
    UpdateSettingsPanel();
}

void SettingsSystem::ToggleHaptics() {
    player->HapticsEnabled = !player->HapticsEnabled;
    UpdateSettingsPanel();
    // Runs after the flip and goes through the preference check, so switching haptics on is felt
    // and switching them off is not.
    if (VibrationsSystem::i) VibrationsSystem::i->Vibrate(Platform::HapticType::Success);
}

void SettingsSystem::MuteAudio(bool shouldMute) {
    // A flag, not a count: one unmute undoes any number of mutes. The volumes then come from the
    // current preferences, so music that was switched off stays off.
    muted_ = shouldMute;
    if (shouldMute) {
        SetVolume("Music", kOff);
        SetVolume("Effects", kOff);
        Engine::Log::Info("Muted all audio!");
    } else {
        ApplyPreferences();
        Engine::Log::Info("Unmuted all audio!");
    }
}

void SettingsSystem::ShowTosInfo() {
    Platform::Device::UrlOpener().OpenURL(kTermsOfServiceUrl);
}

void SettingsSystem::ShowPrivacyInfo() {
    Platform::Device::UrlOpener().OpenURL(kPrivacyPolicyUrl);
}

void SettingsSystem::StopInput() {
    game->IsInteracting = true;
}

void SettingsSystem::ResumeInput() {
    // During an NPC interaction the flag must stay set, or closing the panel would end that block
    // on input early.
    if (!game->IsInteractingNpc) game->IsInteracting = false;
}

bool SettingsSystem::CanOpenSettings() const {
    return !game || !game->IsInteractingNpc;
}
