#pragma once

#include "engine/text/Font.h"
#include "sdk/services/localization/ILanguage.h"
#include "sdk/services/localization/ILocalizedLabel.h"
#include "sdk/services/text/TextUtility.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Localization::Internal {

enum class WrapMode { NotAllowed = 0, Allowed = 1 };

// Turns a key (or a direct text) with parameters into what a label shows: translated, formatted,
// case-converted, in a font that can draw it, broken into lines inside the label's box, shrunk when
// it does not fit (narrower breaks tried first when wrapping is allowed) and reordered for display
// when it is right-to-left. Measurements are the font's whole-number glyph advances.
class LocalizedLabelController : public ILanguageChangeObserver {
public:
    // A word refers into the text it was built from, which must outlive it: the wrap search copies
    // words many times.
    struct Word {
        std::u16string_view rawLogicalString;
        bool isNonWhitespace = false;
        int advance = 0;
        bool isNewLine = false;
        int maxHeight = 0;
        bool appendSpace = false;
    };
    struct Paragraph {
        std::vector<Word> words;
        int lines = 0;
        int longestLineLength = 0;
        int longestWordLength = 0;
    };
    static const Word NewLine;

    LocalizedLabelController() = default;
    ~LocalizedLabelController() override;
    LocalizedLabelController(const LocalizedLabelController&) = delete;
    LocalizedLabelController& operator=(const LocalizedLabelController&) = delete;

    // Settings, set by the adapter.
    WrapMode wrapMode = WrapMode::NotAllowed;
    bool useNonLocalizedTextInput = false;
    std::string nonLocalizedText;
    std::string localizedStringKey;
    std::vector<std::string> parameters;
    int maxWrapLines = 0;
    Utility::TextCaseFormat caseFormat = Utility::TextCaseFormat::Raw;
    bool alwaysApplyBiDi = false;

    void Initialize(ILocalizedLabel* label);
    void Deinitialize();

    void SetText(const std::string* key);
    void SetText(const std::string& key) { SetText(&key); }
    void SetText(const std::string& key, const std::vector<std::string>& parameters);
    void SetText(const std::string& key, const std::string& p1);
    void SetText(const std::string& key, const std::string& p1, const std::string& p2);
    void SetText(const std::string& key, const std::string& p1, const std::string& p2, const std::string& p3);
    void SetNonLocalizedText(const std::string* text);
    void SetNonLocalizedText(const std::string& text) { SetNonLocalizedText(&text); }
    void SetNonLocalizedText(const std::string& text, const std::vector<std::string>& parameters);
    void SetNonLocalizedText(const std::string& text, const std::string& p1);
    void SetNonLocalizedText(const std::string& text, const std::string& p1, const std::string& p2);
    void SetNonLocalizedText(const std::string& text, const std::string& p1, const std::string& p2,
                             const std::string& p3);
    // Replaces or appends the given ones; parameters beyond them are kept.
    void SetParameters(const std::vector<std::string>* values);
    void SetParameters(const std::vector<std::string>& values) { SetParameters(&values); }
    void SetParameters(const std::string& p1);
    void SetParameters(const std::string& p1, const std::string& p2);
    void SetParameters(const std::string& p1, const std::string& p2, const std::string& p3);
    // A negative index reports "Index has to be greater than 0" through the throw point.
    void SetParameterValue(int index, const std::string& value);
    void MarkDirty();
    void SetInitialFont(Engine::FontPtr font);
    const Engine::FontPtr& InitialFont() const { return initialFont; }
    bool UseLanguageFontForNonLocalized() const { return useLanguageFontForNonLocalized; }
    void SetUseLanguageFontForNonLocalized(bool value);

    std::string& localeKey() { return localizedStringKey; }
    bool ApplyBiDi() const { return false; }

    float PreferredWidth() const { return preferredWidth; }
    float PreferredHeight() const { return preferredHeight; }
    bool UsingReplacementFont() const { return usingReplacementFont; }
    bool RegisteredInLocalizationService() const { return registered; }
    bool IsDirty() const { return isDirty; }

    // The same reordering as the service's ApplyBiDi.
    static std::string ApplyBidiToText(std::string_view text);
    static std::u16string ApplyBidiToText(std::u16string_view text);

    void OnRegisteredToLanguageChanges() override { registered = true; }
    void OnUnregisteredFromLanguageChanges() override { registered = false; }
    void OnLanguageChanged(const LanguagePtr&) override { MarkDirty(); }
    void OnLanguageChanged(const std::string&) override { MarkDirty(); }

    // Layout steps, public for the adapter and for tests. The paragraph refers into `text`.
    Paragraph BuildParagraph(std::u16string_view text, int spaceWidth) const;
    std::u16string BuildText(const Paragraph& paragraph) const;
    // Width and height of the paragraph at a character size.
    std::array<float, 2> Bounds(const Paragraph& paragraph, float characterSize, int spaceWidth, float lineHeight) const;

private:
    // Direct-text mode on or off, the text or key (null: a warning and the empty text), then the
    // parameters when given.
    void SetInput(bool direct, const std::string* text, const std::vector<std::string>* values);
    void UpdateIfDirty();
    void RegisterToLanguageChanges();
    void UnregisterFromLanguageChanges();
    std::string TranslatedText();
    void Measure(Word& word) const;
    float ShrinkFactor(const Paragraph& paragraph, int spaceWidth, float lineHeight) const;
    float WrapSearch(const Paragraph& paragraph, int spaceWidth, float lineHeight, const Paragraph*& result,
                     Paragraph& a, Paragraph& b) const;
    static void Rebreak(const Paragraph& source, int target, int spaceWidth, Paragraph& candidate);
    float ConfiguredLineHeight(const Engine::Font* font) const;

    bool usingReplacementFont = false;
    bool registered = false;
    Engine::FontPtr initialFont;
    float preferredWidth = 0;
    float preferredHeight = 0;
    bool isDirty = true;
    ILocalizedLabel* label = nullptr;
    bool useLanguageFontForNonLocalized = false;
};

} // namespace Velmora::Localization::Internal
