#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "framework/core/GameSystemWithScreen.h"
#include "game/services/SettingsScreenUI.h"

// The player's music, sound and haptics preferences: the mixer, the settings panel and the mute
// around full-screen adverts.
class SettingsSystem : public Tavrin::GameSystemWithScreen<SettingsScreenUI>, public Tavrin::IIniting {
public:
    // The addresses of the legal pages, settings of the build.
    static constexpr const char* kTermsOfServiceUrl = "https://bankfloor.example.com/terms";
    static constexpr const char* kPrivacyPolicyUrl = "https://bankfloor.example.com/privacy";
    static constexpr float kOn = 0;
    static constexpr float kOff = -80;

    Engine::Ref<Engine::AudioMixer> audioMixerSound;

    static inline Engine::Event<bool, bool, bool> OnSettingsChanged;
    static inline SettingsSystem* i = nullptr;

    ~SettingsSystem() override;
    void OnInit() override;

    void UpdateSettingsPanel();
    void ToggleMusic();
    void ToggleSound();
    void ToggleHaptics();
    void MuteSound() { MuteAudio(true); }
    void UnmuteSound() { MuteAudio(false); }
    void MuteAudio(bool shouldMute);
    void ShowTosInfo();
    void ShowPrivacyInfo();
    void StopInput();
    void ResumeInput();
    bool CanOpenSettings() const;

private:
    void ApplyPreferences();
    void SetVolume(const char* parameter, float decibels);

    // A full-screen advert has silenced the mixer; preference changes wait for its end.
    bool muted_ = false;
};
