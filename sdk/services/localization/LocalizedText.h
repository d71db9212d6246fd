#pragma once

#include "engine/events/Event.h"
#include "sdk/core/utility/Semaphore.h"
#include "sdk/services/localization/LocalizedEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Localization {

// A main entry (key or raw text) with parameter entries formatted into it; the value is cached and
// evaluated again when the text is marked dirty, once per batch when edits are batched. It does not
// follow language changes itself: its owner marks it dirty.
class LocalizedText {
public:
    LocalizedText();
    explicit LocalizedText(std::string localizedStringKey);
    LocalizedText(std::string text, bool isValueLocalizedStringKey);
    // The parameter list is moved in (nobody shares it).
    LocalizedText(std::string localizedStringKey, std::vector<LocalizedEntry> parameters);
    LocalizedText(std::string text, bool isValueLocalizedStringKey, std::vector<LocalizedEntry> parameters);
    explicit LocalizedText(std::shared_ptr<LocalizedEntry> localizedEntry);
    LocalizedText(std::shared_ptr<LocalizedEntry> localizedEntry, std::vector<LocalizedEntry> parameters);
    virtual ~LocalizedText() = default;
    // Copies the entries, not the cached value, the events or the batch state.
    LocalizedText(const LocalizedText& other);
    LocalizedText& operator=(const LocalizedText& other);

    std::shared_ptr<LocalizedEntry> localizedEntry;
    std::vector<LocalizedEntry> localizedTextParams;

    const std::string& Value();
    // The cached value as it stands, without evaluating.
    std::string ToString() const { return value.value_or(std::string()); }
    std::vector<std::string> Parameters() const;
    bool IsDirty() const { return isDirty; }

    void SetLocalizedStringKey(const std::string* key);
    void SetLocalizedStringKey(const std::string& key) { SetLocalizedStringKey(&key); }
    void SetLocaleKey(const std::string& key) { SetLocalizedStringKey(&key); }
    void SetRawString(const std::string* text);
    void SetRawString(const std::string& text) { SetRawString(&text); }
    void SetLocalizedStringParameter(int index, const std::string& key) { SetParameterValue(index, key, true); }
    void SetLocaleKeyParameter(int index, const std::string& key) { SetParameterValue(index, key, true); }
    void SetRawStringParameter(int index, const std::string& text) { SetParameterValue(index, text, false); }
    // A negative index reports "Index has to be greater than 0" through the throw point and changes
    // nothing; an index past the end pads with key entries without keys.
    void SetParameterValue(int index, const std::string& value, bool isKey);

    void BeginBatchEdit();
    void EndBatchEdit();
    void MarkDirty();

    Engine::Event<> BecameDirty;
    Engine::Event<> ValueUpdated;

protected:
    void UpdateValue();

    bool isDirty = true;
    Semaphore batchEditingSemaphore;
    std::optional<std::string> value;
};

} // namespace Velmora::Localization

namespace Velmora::UI {

// Older name of a key entry.
class LabelText : public Localization::LocalizedEntry {
public:
    LabelText() = default;
    explicit LabelText(std::string key) : LocalizedEntry(std::move(key), true) {}
    std::shared_ptr<LocalizedEntry> Clone() const override { return std::make_shared<LabelText>(*this); }
};

// Older name of a localised text.
class LabelContent : public Localization::LocalizedText {
public:
    using LocalizedText::LocalizedText;
    // The main entry when it is a LabelText, else null.
    std::shared_ptr<LabelText> labelText() const { return std::dynamic_pointer_cast<LabelText>(localizedEntry); }
    std::vector<LabelText> labelTextParams() const;
    void SetLabelTextParams(const std::vector<LabelText>& parameters);
};

} // namespace Velmora::UI
