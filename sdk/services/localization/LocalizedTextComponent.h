#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PersistentCall.h"
#include "sdk/services/localization/ILanguage.h"
#include "sdk/services/localization/LocalizedText.h"

#include <string>

namespace Velmora::Localization {

// A scene component around one localised text: it re-marks the text on every language change and
// hands the value on through TextUpdated. Registered with the service from its start to its
// destruction.
class LocalizedTextComponent : public Engine::Component, public ILanguageChangeObserver {
public:
    LocalizedText localizedText;
    bool RegisteredInLocalizationService() const { return registered; }

    void Start() override;
    void OnDestroy() override;

    virtual void Initialize();
    virtual void Deinitialize();
    virtual void TextUpdated() = 0;

    void OnRegisteredToLanguageChanges() override { registered = true; }
    void OnUnregisteredFromLanguageChanges() override { registered = false; }
    void OnLanguageChanged(const LanguagePtr&) override { LocaleOnLanguageChanged(); }
    void OnLanguageChanged(const std::string&) override { LocaleOnLanguageChanged(); }

protected:
    void LocaleOnLanguageChanged();
    void RegisterToLanguageChanges();
    void UnregisterFromLanguageChanges();

private:
    void OnValueUpdated() { TextUpdated(); }
    bool registered = false;
};

namespace Internal {

// Hands the text to the listeners of textChanged, which scene data binds.
class LocalizedTextSetter : public LocalizedTextComponent {
public:
    Engine::StringEvent textChanged;
    // A key stored by older scene data; moved into localizedText when that is still empty.
    std::string localizedStringKey;

    void Initialize() override;
    void TextUpdated() override;
};

// Older name.
class LocaleTextSetter : public LocalizedTextSetter {};

} // namespace Internal

} // namespace Velmora::Localization
