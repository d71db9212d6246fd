/*
 * Holds a key or raw text with its parameters and caches the finished string. The setters for key,
 * raw text and parameter values go through MarkDirty, which announces the change and works out the
 * value at once unless a batch edit is open; EndBatchEdit then catches up. Parameters are entries
 * themselves and are resolved before they are put into the main text. Without a running service, a
 * key stands for its own translation. The label content at the end converts these parameters to
 * and from the label's own entry type.
 */
#include "sdk/services/localization/LocalizedText.h"

#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/globalization/CompositeFormat.h"
#include "sdk/services/localization/ILocalizationService.h"

namespace Velmora::Localization {

LocalizedEntry::LocalizedEntry(std::string text, bool isKey) : isValueLocalizedStringKey(isKey) {
    (isKey ? localizedStringKey : rawString) = std::move(text);
}

std::string LocalizedEntry::Value() const {
    if (!isValueLocalizedStringKey) return rawString;
    auto service = RunningLocalizationService();
    if (!service) return localizedStringKey;
    std::string text;
    service->TryGetString(localizedStringKey, text);
    return text;
}

LocalizedText::LocalizedText() : localizedEntry(std::make_shared<LocalizedEntry>()) {}

LocalizedText::LocalizedText(std::string key) : LocalizedText(std::move(key), true) {}

LocalizedText::LocalizedText(std::string text, bool isKey)
    : localizedEntry(std::make_shared<LocalizedEntry>(std::move(text), isKey)) {}

LocalizedText::LocalizedText(std::string key, std::vector<LocalizedEntry> parameters)
    : LocalizedText(std::move(key), true, std::move(parameters)) {}

LocalizedText::LocalizedText(std::string text, bool isKey, std::vector<LocalizedEntry> parameters)
    : localizedEntry(std::make_shared<LocalizedEntry>(std::move(text), isKey)),
      localizedTextParams(std::move(parameters)) {}

// A null entry becomes an empty key entry. A given one is shared, not cloned, so changes the
// caller makes to it later do not mark this text dirty.
LocalizedText::LocalizedText(std::shared_ptr<LocalizedEntry> entry)
    : localizedEntry(entry ? std::move(entry) : std::make_shared<LocalizedEntry>()) {}

LocalizedText::LocalizedText(std::shared_ptr<LocalizedEntry> entry, std::vector<LocalizedEntry> parameters)
    : localizedEntry(entry ? std::move(entry) : std::make_shared<LocalizedEntry>()),
      localizedTextParams(std::move(parameters)) {}

// Clones the entry so that the two texts can be edited apart, and through the virtual Clone so
// that a derived entry can keep its type. The cached value is not taken over.
LocalizedText::LocalizedText(const LocalizedText& other)
    : localizedEntry(other.localizedEntry ? other.localizedEntry->Clone() : std::make_shared<LocalizedEntry>()),
      localizedTextParams(other.localizedTextParams) {}

LocalizedText& LocalizedText::operator=(const LocalizedText& other) {
    if (this == &other) return *this;
    localizedEntry = other.localizedEntry ? other.localizedEntry->Clone() : std::make_shared<LocalizedEntry>();
    localizedTextParams = other.localizedTextParams;
    // Sets the flag without calling MarkDirty: no event is raised here, and the new value is
    // worked out on the next call to Value.
    isDirty = true;
    value.reset();
    return *this;
}

// Works out a dirty value even during a batch edit, and raises ValueUpdated in doing so. The
// reference is to the cached string, which the next update overwrites.
const std::string& LocalizedText::Value() {
    if (isDirty || !value) UpdateValue();
    return *value;
}

std::vector<std::string> LocalizedText::Parameters() const {
    std::vector<std::string> values;
    values.reserve(localizedTextParams.size());
    for (const LocalizedEntry& entry : localizedTextParams)
        values.push_back(entry.Value());
    return values;
}

void LocalizedText::UpdateValue() {
    if (!localizedEntry) localizedEntry = std::make_shared<LocalizedEntry>();
    const LocalizedEntry& entry = *localizedEntry;
    auto service = RunningLocalizationService();
    if (!service) {
        // Parameters are not filled in here, so a raw "Level {0}" stays as it is.
        value = entry.isValueLocalizedStringKey ? entry.localizedStringKey : entry.rawString;
    } else {
        const std::vector<std::string> parameters = Parameters();
        // Serves both texts without parameters and the fallback when formatting fails.
        auto unformatted = [&] {
            return entry.isValueLocalizedStringKey ? service->GetString(entry.localizedStringKey) : entry.rawString;
        };
        if (parameters.empty()) {
            value = unformatted();
        } else {
            try {
                value = entry.isValueLocalizedStringKey
                            ? service->GetStringFormat(entry.localizedStringKey, parameters)
                            : Globalization::FormatTexts(entry.rawString, parameters);
            } catch (const Globalization::FormatException& e) {
                value = unformatted();
                Log::ErrorFormat(
                    "Incorrect parameters count ({0}) in LocalizedText using localized string key \"{1}\". FormatException message: {2}",
                    static_cast<int>(parameters.size()), entry.localizedStringKey, std::string(e.what()));
            }
        }
    }
    // Cleared before the event, so a handler that calls Value gets the cached string instead of
    // starting another update.
    isDirty = false;
    ValueUpdated.Raise();
}

void LocalizedText::SetLocalizedStringKey(const std::string* key) {
    if (!key) Log::Warning("Setting null reference as a key. Make sure this was intended!");
    // A new entry replaces the old one, which may be shared with others. The parameters stay.
    localizedEntry = std::make_shared<LocalizedEntry>(key ? *key : std::string(), true);
    MarkDirty();
}

void LocalizedText::SetRawString(const std::string* text) {
    if (!text) Log::Warning("Setting null reference as a text. Make sure this was intended!");
    localizedEntry = std::make_shared<LocalizedEntry>(text ? *text : std::string(), false);
    MarkDirty();
}

void LocalizedText::SetParameterValue(int index, const std::string& parameter, bool isKey) {
    if (index < 0) {
        Exceptions::Throw(ArgumentException("Index has to be greater than 0"));
        return;
    }
    const auto at = static_cast<size_t>(index);
    if (at < localizedTextParams.size()) {
        LocalizedEntry& entry = localizedTextParams[at];
        entry.isValueLocalizedStringKey = isKey;
        (isKey ? entry.localizedStringKey : entry.rawString) = parameter;
    } else {
        // Fills the gap with empty key entries: index 2 on an empty list gives two of them, then
        // the new parameter.
        localizedTextParams.resize(at);
        localizedTextParams.emplace_back(parameter, isKey);
    }
    MarkDirty();
}

// Needs a matching EndBatchEdit, as MarkDirty puts off the update while the semaphore is locked.
void LocalizedText::BeginBatchEdit() {
    batchEditingSemaphore.Raise();
}

void LocalizedText::EndBatchEdit() {
    // Released before the check, or this batch's own hold would block the update.
    batchEditingSemaphore.Release();
    if (isDirty && batchEditingSemaphore.IsUnlocked()) UpdateValue();
}

void LocalizedText::MarkDirty() {
    isDirty = true;
    // Raised for each change, also within a batch, whereas ValueUpdated waits for the update.
    BecameDirty.Raise();
    if (batchEditingSemaphore.IsUnlocked()) UpdateValue();
}

} // namespace Velmora::Localization

namespace Velmora::UI {

std::vector<LabelText> LabelContent::labelTextParams() const {
    std::vector<LabelText> parameters;
    for (const auto& entry : localizedTextParams) {
        LabelText text;
        // Copies just the entry part; whatever else a LabelText holds keeps its defaults.
        static_cast<Localization::LocalizedEntry&>(text) = entry;
        parameters.push_back(text);
    }
    return parameters;
}

void LabelContent::SetLabelTextParams(const std::vector<LabelText>& parameters) {
    // Stores the entry part of each label text and drops the rest.
    localizedTextParams.assign(parameters.begin(), parameters.end());
}

} // namespace Velmora::UI
