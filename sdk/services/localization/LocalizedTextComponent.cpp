/*
 * Ties one localised text to the life of a scene component. Start subscribes to the text's value
 * event and registers for language changes. From then on a language change marks the text dirty
 * and calls TextUpdated, and so does the text's own ValueUpdated event, without the marking. The
 * setter subclass first restores a key from older scene data, then passes each value to its
 * listeners.
 */
#include "sdk/services/localization/LocalizedTextComponent.h"

#include "engine/core/GameObject.h"

#include "sdk/core/logging/Log.h"
#include "sdk/services/localization/ILocalizationService.h"

namespace Velmora::Localization {

void LocalizedTextComponent::Start() {
    // Initialize refreshes the text only when a service is running, so the refresh after it is
    // what hands out the text when there is none.
    Initialize();
    localizedText.MarkDirty();
    TextUpdated();
}

void LocalizedTextComponent::OnDestroy() {
    Deinitialize();
}

void LocalizedTextComponent::Initialize() {
    localizedText.ValueUpdated.Add(this, &LocalizedTextComponent::OnValueUpdated);
    RegisterToLanguageChanges();
    // Without a running service there is no language to follow: the key shows.
    if (RunningLocalizationService()) LocaleOnLanguageChanged();
}

void LocalizedTextComponent::Deinitialize() {
    // Both links made in Initialize are undone here, so neither a language change nor a value
    // event calls back into a destroyed component.
    UnregisterFromLanguageChanges();
    localizedText.ValueUpdated.Remove(this, &LocalizedTextComponent::OnValueUpdated);
}

void LocalizedTextComponent::LocaleOnLanguageChanged() {
    localizedText.MarkDirty();
    TextUpdated();
}

void LocalizedTextComponent::RegisterToLanguageChanges() {
    RegisterLanguageObserver(*this, registered);
}

void LocalizedTextComponent::UnregisterFromLanguageChanges() {
    UnregisterLanguageObserver(*this, registered);
}

namespace Internal {

void LocalizedTextSetter::Initialize() {
    if (!localizedStringKey.empty()) {
        // A missing main entry counts as an empty one, so the stored key may replace it. An entry
        // that already yields text wins: it stays, the stored key stays too, and the clash is
        // logged.
        const std::string mainValue = localizedText.localizedEntry ? localizedText.localizedEntry->Value() : std::string();
        if (mainValue.empty()) {
            localizedText = LocalizedText(localizedStringKey);
            // Cleared so that a second Initialize does not take the restored key for a clash with
            // the text it has just filled.
            localizedStringKey.clear();
        } else {
            Log::ErrorFormat(static_cast<const Engine::Object*>(&gameObject()),
                             "LocalizedTextSetter contains legacy localization key ({0}), but it cannot be restored to "
                             "already filled localizedText ({1}).",
                             localizedStringKey,
                             localizedText.localizedEntry ? localizedText.localizedEntry->localizedStringKey : std::string());
        }
    }
    // The base comes last because it may call TextUpdated at once, and the listeners should then
    // get the restored key's text.
    LocalizedTextComponent::Initialize();
}

void LocalizedTextSetter::TextUpdated() {
    const std::string value = localizedText.Value(); // a listener may change the text
    textChanged.Invoke(value);
}

} // namespace Internal

} // namespace Velmora::Localization
