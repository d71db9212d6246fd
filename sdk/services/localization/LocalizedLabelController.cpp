/*
 * Lays out a label's text again whenever its input, font or language changes. The setters store
 * their input and end in MarkDirty, which runs UpdateIfDirty at once if the label can be drawn. An
 * update translates and formats the text, picks a font, cuts the text into measured words, looks
 * for line breaks that need the least shrinking and hands the result to the label. Words are views
 * into the text of that update, so the text must outlive the paragraphs built from it. Breaking
 * works on the text in reading order; right-to-left reordering for display comes last.
 */
#include "sdk/services/localization/LocalizedLabelController.h"

#include "engine/text/Regex.h"
#include "engine/text/Utf.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/globalization/CompositeFormat.h"
#include "sdk/services/localization/BidiReordering.h"
#include "sdk/services/localization/ILocalizationService.h"
#include "sdk/services/localization/LocalizationConfigNode.h"
#include "sdk/services/text/FontUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Velmora::Localization::Internal {

using Utility::TextUtility;

// Shared marker for a line break. Its text is empty and its advance 0, so it adds no width; code
// that walks words tests isNewLine before anything else.
const LocalizedLabelController::Word LocalizedLabelController::NewLine = [] {
    Word w;
    w.isNewLine = true;
    return w;
}();

namespace {

// Matches plain tags such as <b> and </b>, and tags with a number or a # value, such as <size=20>
// or <color="#ff0000">. Anything else in angle brackets is measured as ordinary text. The
// expression is built once, on first use.
const Engine::Text::Regex& RichTextRegex() {
    static const Engine::Text::Regex regex(u"(<\\/?\\w+>)|(<\\w+=(\"?#\\w+\"?|\\d+)>)");
    return regex;
}

// Full-width comma, ideographic full stop and ideographic comma: a line may break after them
// without a space. The mark stays with the word before it, so it cannot be the one to start a new
// line.
bool IsInclusiveSplit(char16_t c) { return c == u'\uFF0C' || c == u'\u3002' || c == u'\u3001'; }
// These separators are dropped from the words, and BuildText puts a single space back.
// BuildParagraph has already cut the text at \r and \n, so within a line it is the space and the
// form feed that count.
bool IsExclusiveSplit(char16_t c) { return c == u' ' || c == u'\n' || c == u'\r' || c == u'\f'; }

// A maximum that is negative or not a number sets the box to nothing.
float Sane(float value) { return std::isnan(value) || value < 0 ? 0.f : value; }

// The smallest positive float, so a difference of at least this much means the two factors are not
// equal. WrapSearch thus treats a tie as neither a gain nor a miss.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

} // namespace

// The service holds a bare pointer to this observer, which would dangle if it stayed registered.
LocalizedLabelController::~LocalizedLabelController() {
    UnregisterFromLanguageChanges();
}

// The font the label carries now becomes the one each update tries first, so the label must have
// its intended font before this call. If it has none, updates wait until SetInitialFont supplies
// one. No layout is done here; that takes a MarkDirty.
void LocalizedLabelController::Initialize(ILocalizedLabel* l) {
    label = l;
    initialFont = label ? label->Font() : nullptr;
    usingReplacementFont = false;
    RegisterToLanguageChanges();
}

void LocalizedLabelController::Deinitialize() {
    UnregisterFromLanguageChanges();
}

void LocalizedLabelController::RegisterToLanguageChanges() {
    RegisterLanguageObserver(*this, registered);
}

void LocalizedLabelController::UnregisterFromLanguageChanges() {
    UnregisterLanguageObserver(*this, registered);
}

// Without values the earlier parameters stay in force: after a key with the parameter "5", setting
// another key alone formats that one with "5" too.
void LocalizedLabelController::SetInput(bool direct, const std::string* text, const std::vector<std::string>* values) {
    useNonLocalizedTextInput = direct;
    if (!text)
        Log::Warning(direct ? "Setting null reference as a text. Make sure this was intended!"
                            : "Setting null reference as a key. Make sure this was intended!",
                     label ? label->Context() : nullptr);
    (direct ? nonLocalizedText : localizedStringKey) = text ? *text : std::string();
    // SetParameters ends in MarkDirty itself, so either branch leads to a single layout.
    if (values) {
        SetParameters(values);
    } else {
        MarkDirty();
    }
}

void LocalizedLabelController::SetText(const std::string* key) {
    SetInput(false, key, nullptr);
}
void LocalizedLabelController::SetText(const std::string& key, const std::vector<std::string>& values) {
    SetInput(false, &key, &values);
}
void LocalizedLabelController::SetText(const std::string& key, const std::string& p1) {
    SetText(key, std::vector<std::string>{p1});
}
void LocalizedLabelController::SetText(const std::string& key, const std::string& p1, const std::string& p2) {
    SetText(key, std::vector<std::string>{p1, p2});
}
void LocalizedLabelController::SetText(const std::string& key, const std::string& p1, const std::string& p2,
                                       const std::string& p3) {
    SetText(key, std::vector<std::string>{p1, p2, p3});
}

void LocalizedLabelController::SetNonLocalizedText(const std::string* text) {
    SetInput(true, text, nullptr);
}
void LocalizedLabelController::SetNonLocalizedText(const std::string& text, const std::vector<std::string>& values) {
    SetInput(true, &text, &values);
}
void LocalizedLabelController::SetNonLocalizedText(const std::string& text, const std::string& p1) {
    SetNonLocalizedText(text, std::vector<std::string>{p1});
}
void LocalizedLabelController::SetNonLocalizedText(const std::string& text, const std::string& p1,
                                                   const std::string& p2) {
    SetNonLocalizedText(text, std::vector<std::string>{p1, p2});
}
void LocalizedLabelController::SetNonLocalizedText(const std::string& text, const std::string& p1,
                                                   const std::string& p2, const std::string& p3) {
    SetNonLocalizedText(text, std::vector<std::string>{p1, p2, p3});
}

// Works by position: {a, b, c} given {x} becomes {x, b, c}. Null leaves the parameters alone but
// still triggers an update.
void LocalizedLabelController::SetParameters(const std::vector<std::string>* values) {
    if (values)
        for (size_t i = 0; i < values->size(); ++i) {
            if (i < parameters.size()) {
                parameters[i] = (*values)[i];
            } else {
                parameters.push_back((*values)[i]);
            }
        }
    MarkDirty();
}
void LocalizedLabelController::SetParameters(const std::string& p1) {
    SetParameters(std::vector<std::string>{p1});
}
void LocalizedLabelController::SetParameters(const std::string& p1, const std::string& p2) {
    SetParameters(std::vector<std::string>{p1, p2});
}
void LocalizedLabelController::SetParameters(const std::string& p1, const std::string& p2, const std::string& p3) {
    SetParameters(std::vector<std::string>{p1, p2, p3});
}

void LocalizedLabelController::SetParameterValue(int index, const std::string& value) {
    if (index < 0) {
        Exceptions::Throw(ArgumentException("Index has to be greater than 0"));
        // Keeps a negative index from reaching the cast below, where -1 would become a huge size,
        // should Throw come back.
        return;
    }
    const auto at = static_cast<size_t>(index);
    if (at < parameters.size()) {
        parameters[at] = value;
    } else {
        // Fills the gap with empty strings: index 3 with one parameter present grows the list to
        // three, then appends the value as the fourth.
        parameters.resize(at);
        parameters.push_back(value);
    }
    MarkDirty();
}

// UpdateIfDirty is called from here alone. When it has to give up, for instance because the label
// is inactive, the flag stays set, and whoever activates the label must call MarkDirty again to
// have the change shown.
void LocalizedLabelController::MarkDirty() {
    isDirty = true;
    UpdateIfDirty();
}

void LocalizedLabelController::SetInitialFont(Engine::FontPtr font) {
    initialFont = std::move(font);
    MarkDirty();
}

void LocalizedLabelController::SetUseLanguageFontForNonLocalized(bool value) {
    if (value == useLanguageFontForNonLocalized) return;
    useLanguageFontForNonLocalized = value;
    MarkDirty();
}

std::string LocalizedLabelController::ApplyBidiToText(std::string_view text) {
    return BidiReordering::Apply(text);
}

std::u16string LocalizedLabelController::ApplyBidiToText(std::u16string_view text) {
    return BidiReordering::Apply(text);
}

// Formatting is skipped when there are no parameters, so braces in such a text are not read as
// placeholders here. Without a service the key itself is shown. If the parameters do not fit, the
// error is logged and the unformatted text is returned, so the label still shows something.
std::string LocalizedLabelController::TranslatedText() {
    auto service = RunningLocalizationService();
    try {
        if (useNonLocalizedTextInput)
            return parameters.empty() ? nonLocalizedText : Globalization::FormatTexts(nonLocalizedText, parameters);
        if (!service) return localizedStringKey;
        return parameters.empty() ? service->GetString(localizedStringKey)
                                  : service->GetStringFormat(localizedStringKey, parameters);
    } catch (const Globalization::FormatException& e) {
        Log::ErrorFormat(label ? label->Context() : nullptr,
                         "Incorrect parameters count ({0}) in label using translated string key \"{1}\". "
                         "FormatException message: {2}",
                         static_cast<int>(parameters.size()), localizedStringKey, std::string(e.what()));
        if (useNonLocalizedTextInput || !service) return useNonLocalizedTextInput ? nonLocalizedText : localizedStringKey;
        return service->GetString(localizedStringKey);
    }
}

// The first configuration entry with the font's name decides. For a line height of 20, an offset
// of 3 gives 23, and a font without an entry gets 21. Bounds uses this value for dynamic fonts and
// the font's own line height for others.
float LocalizedLabelController::ConfiguredLineHeight(const Engine::Font* font) const {
    if (!font) return 0;
    if (auto config = Core::Config())
        if (auto node = config->GetConfigNode<Configuration::LocalizationConfigNode>())
            for (const Configuration::FontConfiguration& entry : node->fontsConfiguration)
                if (entry.fontName == font->name()) return font->lineHeight() + entry.lineHeightOffset;
    return font->lineHeight() + 1;
}

void LocalizedLabelController::UpdateIfDirty() {
    // Leaving here, or at the core check below, keeps isDirty set, so the change is not lost.
    if (!isDirty || !label || !label->IsActive() || !initialFont) return;
    // Tried again at each update, because the service may not have been running yet when
    // Initialize tried.
    RegisterToLanguageChanges();
    if (!Core::IsInitialized()) return;

    auto service = RunningLocalizationService();
    const LanguagePtr active = service ? service->ActiveLanguage() : nullptr;
    // Changing case depends on the language (Turkish has its own capital for the dotted i), so the
    // active language's culture goes before the current one.
    const Globalization::CultureInfo culture = active ? active->CultureInfo() : Globalization::CultureInfo::CurrentCulture();

    // The words of every paragraph below point into this string, so it must stay unchanged until
    // BuildText has run.
    const std::u16string text =
        Engine::Text::Utf8ToUtf16(TextUtility::ToCase(TranslatedText(), caseFormat, culture));
    const bool rightToLeft = TextUtility::IsAnyCharacterRightToLeft(text);
    // The reordered form serves the font check and the glyph request. Layout uses the unordered
    // text, since breaking reordered text could put the end of a sentence on the first line.
    const std::u16string visual = rightToLeft ? ApplyBidiToText(std::u16string_view(text)) : text;

    if (!visual.empty()) {
        Engine::FontPtr font;
        // Direct text is judged by its own characters, as is any text when no language or service
        // is available. Localised text is judged by whether the font supports the language as a
        // whole, with the default font as replacement.
        if ((useNonLocalizedTextInput && !useLanguageFontForNonLocalized) || !active || !service) {
            font = Utility::FontUtility::ValidateText(initialFont, std::u16string_view(visual));
        } else {
            font = service->FontSupportsLanguage(initialFont, active) ? initialFont : Utility::FontUtility::DefaultFont();
        }
        // No replacement to be had (the default font is missing): keep the initial one.
        if (!font) font = initialFont;
        if (label->Font() != font) {
            usingReplacementFont = font != initialFont;
            label->SetFont(font);
        }
    }

    const Engine::FontPtr font = label->Font();
    const int fontSize = label->FontSize();
    const Engine::FontStyle style = label->FontStyle();
    // Must come before the measuring below, which reads the glyphs at this same size and style. A
    // failure is logged and layout goes on with what the font has.
    if (font && font->dynamic() && !font->RequestCharacters(visual, fontSize, style)) {
        Log::Error("Could not fetch characters in font. Requested string in next log.", label->Context());
        Log::Error(Engine::Text::Utf16ToUtf8(visual), label->Context());
    }

    int spaceWidth = 0;
    if (font) {
        Engine::CharacterInfo space;
        if (font->dynamic()) {
            font->GetCharacterInfo(u' ', space, fontSize, style);
        } else {
            font->GetCharacterInfo(u' ', space);
        }
        spaceWidth = space.advance;
    }

    const Paragraph paragraph = BuildParagraph(text, spaceWidth);
    const float lineHeight = ConfiguredLineHeight(font.get());

    float scale = 1.f;
    const Paragraph* result = &paragraph;
    // The result may point to either of these buffers, so they have to live until the output text
    // is built.
    Paragraph a, b;
    // A factor below 1 means the text does not fit its box. Labels that may not resize keep scale
    // 1 and their own line breaks.
    if (label->Resize() && !text.empty() && ShrinkFactor(paragraph, spaceWidth, lineHeight) < 1.f)
        scale = WrapSearch(paragraph, spaceWidth, lineHeight, result, a, b);
    // Clamp would let NaN through, as its comparisons with NaN are false.
    if (!std::isfinite(scale)) scale = 0.f;
    scale = std::clamp(scale, 0.f, 1.f);

    // Measured at character size 1, before the scale: a preferred width of 200 with a scale of 0.5
    // takes up 100.
    const auto bounds = Bounds(*result, 1.f, spaceWidth, lineHeight);
    preferredWidth = bounds[0];
    preferredHeight = bounds[1];

    std::u16string output = BuildText(*result);
    if (rightToLeft) output = ApplyBidiToText(std::u16string_view(output));

    // Cleared before the label is called, so that a MarkDirty coming back from inside these calls
    // keeps its mark if it cannot update at once.
    isDirty = false;
    label->ApplyScale(scale);
    label->SetText(Engine::Text::Utf16ToUtf8(output));
    label->Updated();
}

// Adds up the glyph advances of one word. Whitespace, a missing label or a missing font leave it
// at 0. Tags are taken out of the measured copy but stay in the word, so they reach the output
// without counting as width.
void LocalizedLabelController::Measure(Word& word) const {
    const std::u16string_view raw = word.rawLogicalString;
    // Half of a surrogate pair cannot be judged alone; it counts as visible, as Unicode has no
    // whitespace beyond the 16-bit range.
    word.isNonWhitespace = std::any_of(raw.begin(), raw.end(), [](char16_t c) {
        return Engine::Text::IsSurrogate(c) || !Engine::Text::IsWhiteSpace(c);
    });
    word.advance = 0;
    word.maxHeight = 0;
    if (!word.isNonWhitespace || !label) return;
    const Engine::FontPtr font = label->Font();
    if (!font) return;
    // Every tag starts with "<": words without one skip the expression.
    const bool mayHaveTags = label->SupportRichText() && raw.find(u'<') != std::u16string::npos;
    std::u16string measured = mayHaveTags ? RichTextRegex().Replace(raw) : std::u16string(raw);
    // Measures the form that will be displayed, not the one in reading order.
    if (TextUtility::IsAnyCharacterRightToLeft(measured)) measured = ApplyBidiToText(std::u16string_view(measured));
    const bool dynamic = font->dynamic();
    const int size = label->FontSize();
    const Engine::FontStyle style = label->FontStyle();
    for (char16_t unit : measured) {
        Engine::CharacterInfo info;
        if (dynamic) {
            font->GetCharacterInfo(unit, info, size, style);
        } else {
            font->GetCharacterInfo(unit, info);
        }
        word.advance += info.advance;
        word.maxHeight = std::max(word.maxHeight, info.glyphHeight);
    }
}

// Cuts the text into lines, then words, with a NewLine marker between lines. Repeated, leading and
// trailing spaces vanish: "a  b" gives the words "a" and "b", and BuildText joins them with one
// space.
LocalizedLabelController::Paragraph LocalizedLabelController::BuildParagraph(std::u16string_view text,
                                                                           int spaceWidth) const {
    Paragraph p;
    std::vector<std::u16string_view> lines;
    for (size_t start = 0, i = 0;; ++i) {
        if (i >= text.size()) {
            lines.push_back(text.substr(start));
            break;
        }
        if (text[i] == u'\r' || text[i] == u'\n') {
            lines.push_back(text.substr(start, i - start));
            // Takes "\r\n" as one break. A break at the very end still yields an empty last line,
            // so "a\n" counts as two lines, and an empty text as one.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    p.lines = static_cast<int>(lines.size());
    p.words.reserve(text.size() / 4 + lines.size() + 1);
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) p.words.push_back(NewLine);
        const std::u16string_view line = lines[l];
        const size_t first = p.words.size();
        auto add = [&](std::u16string_view piece, bool appendSpace) {
            Word w;
            w.rawLogicalString = piece;
            w.appendSpace = appendSpace;
            Measure(w);
            p.words.push_back(std::move(w));
        };
        size_t s = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            const char16_t c = line[i];
            if (IsInclusiveSplit(c)) {
                add(line.substr(s, i + 1 - s), false);
                s = i + 1;
            } else if (IsExclusiveSplit(c)) {
                if (i > s) add(line.substr(s, i - s), true);
                s = i + 1;
            } else if (i + 1 == line.size()) {
                // The last word is marked for a space as well; this has no effect until another
                // word follows it on the same line.
                add(line.substr(s), true);
            }
        }
        const size_t count = p.words.size() - first;
        long length = 0;
        for (size_t k = first; k < p.words.size(); ++k)
            length += p.words[k].advance;
        // One space between neighbouring words: advances 30, 40 and 20 with a space of 5 make 100.
        // The sum is capped so that it fits an int.
        if (count > 0) length += static_cast<long>(spaceWidth) * static_cast<long>(count - 1);
        p.longestLineLength = std::max(p.longestLineLength, static_cast<int>(std::clamp(length, 0L, 1L << 30)));
    }
    for (const Word& w : p.words)
        p.longestWordLength = std::max(p.longestWordLength, w.advance);
    return p;
}

// Advances of 30 and 40 with a space of 5 make a line of 75, or 37.5 at a pixel scale of 0.5. A
// dynamic font was measured at the label's size, so its width takes no size ratio. Other fonts
// were measured at their own size: size 48 on a label of 24 halves the width. Height takes the
// ratio in both cases.
std::array<float, 2> LocalizedLabelController::Bounds(const Paragraph& paragraph, float characterSize,
                                                      int spaceWidth, float lineHeight) const {
    if (!label) return {0.f, 0.f};
    int widest = 0, line = 0;
    for (const Word& w : paragraph.words) {
        if (w.isNewLine) {
            widest = std::max(widest, line);
            line = 0;
        } else if (w.isNonWhitespace) {
            line += w.advance + (line > 0 ? spaceWidth : 0);
        }
    }
    widest = std::max(widest, line);
    const Engine::FontPtr font = label->Font();
    const float pixelScale = label->FontPixelScale() * characterSize;
    const int ownSize = font ? font->fontSize() : 0;
    // A font without a size of its own is measured as if made at the label's size.
    const float ratio = ownSize > 0 ? static_cast<float>(label->FontSize()) / static_cast<float>(ownSize) : 1.f;
    const float lines = static_cast<float>(paragraph.lines);
    if (font && font->dynamic())
        return {pixelScale * static_cast<float>(widest), pixelScale * label->LineSpacing() * lines * ratio * lineHeight};
    const float fontLineHeight = font ? font->lineHeight() : 0.f;
    return {pixelScale * ratio * static_cast<float>(widest),
            pixelScale * label->LineSpacing() * lines * ratio * fontLineHeight};
}

// The scale at which the paragraph fits its box, at most 1. A paragraph of 200 by 50 in a box of
// 100 by 40 gives 0.5 and 0.8, and the smaller one wins. A width or height of zero sets no limit.
// The label must not be null, which UpdateIfDirty has checked.
float LocalizedLabelController::ShrinkFactor(const Paragraph& paragraph, int spaceWidth, float lineHeight) const {
    if (paragraph.lines == 0) return 0.f;
    const auto [width, height] = Bounds(paragraph, 1.f, spaceWidth, lineHeight);
    const float maxWidth = Sane(label->MaximumWidth()), maxHeight = Sane(label->MaximumHeight());
    float factor = 1.f;
    if (width > 0) factor = std::min(factor, maxWidth / width);
    if (height > 0) factor = std::min(factor, maxHeight / height);
    return std::isfinite(factor) ? factor : 0.f;
}

// Fills lines greedily up to the target and keeps the source's own breaks. Advances 30, 40 and 20
// with a space of 5 and a target of 80 give a line of 75, then one of 20. The target must not be
// below the longest word, or a break could be put before a word that already starts a line;
// WrapSearch keeps to this.
void LocalizedLabelController::Rebreak(const Paragraph& source, int target, int spaceWidth, Paragraph& candidate) {
    candidate.words.clear();
    candidate.lines = source.words.empty() ? 0 : 1;
    candidate.longestLineLength = 0;
    candidate.longestWordLength = source.longestWordLength;
    int lineWidth = 0, pendingSpace = 0;
    for (const Word& w : source.words) {
        if (w.isNewLine) {
            candidate.words.push_back(w);
            candidate.longestLineLength = std::max(candidate.longestLineLength, lineWidth);
            ++candidate.lines;
            lineWidth = pendingSpace = 0;
            continue;
        }
        if (!w.isNonWhitespace) continue;
        int start = lineWidth + pendingSpace;
        if (start + w.advance > target) {
            candidate.words.push_back(NewLine);
            ++candidate.lines;
            candidate.longestLineLength = std::max(candidate.longestLineLength, lineWidth);
            start = 0;
        }
        candidate.words.push_back(w);
        lineWidth = start + w.advance;
        // Held back until another word follows, so a space at the end of a line does not count
        // towards its width.
        pendingSpace = w.appendSpace ? spaceWidth : 0;
    }
    candidate.longestLineLength = std::max(candidate.longestLineLength, lineWidth);
}

// Tries ever narrower line widths and keeps the breaks that need the least shrinking: narrower
// lines save width but cost height. Returns the best factor and points result at its paragraph,
// which is the source itself when no break does better.
float LocalizedLabelController::WrapSearch(const Paragraph& p, int spaceWidth, float lineHeight,
                                           const Paragraph*& result, Paragraph& a, Paragraph& b) const {
    float best = ShrinkFactor(p, spaceWidth, lineHeight);
    result = &p;
    if (wrapMode == WrapMode::NotAllowed) return best;
    if (best >= 1.f) return 1.f;
    // The "+ 10" is only the starting capacity: word lists grow when a break adds more.
    a.words.reserve(p.words.size() + 10);
    b.words.reserve(p.words.size() + 10);
    Paragraph* candidate = &a;
    int target = p.longestLineLength - 6;
    int misses = 0;
    // Some worse results are accepted, as a later break may still beat the best. With a longest
    // word of 40 the limit is 7, and the eighth miss since the last gain ends the search.
    const int allowedMisses = p.longestWordLength / 6 + 1;
    while (target > p.longestWordLength + 6) {
        Rebreak(p, target, spaceWidth, *candidate);
        // A limit below 1 means no limit. Narrower targets cannot bring the line count down again,
        // so the search stops.
        if (maxWrapLines >= 1 && candidate->lines > maxWrapLines) break;
        const float s = ShrinkFactor(*candidate, spaceWidth, lineHeight);
        const int next = std::min(candidate->longestLineLength, target);
        if (s < best && std::fabs(s - best) >= kEpsilon) {
            if (++misses > allowedMisses) break;
        } else if (std::fabs(s - best) >= kEpsilon) {
            if (s >= 1.f) {
                result = candidate;
                return 1.f;
            }
            best = s;
            result = candidate;
            misses = 0;
            // The next attempt goes into the other buffer; otherwise Rebreak would overwrite the
            // best result found so far.
            candidate = candidate == &a ? &b : &a;
        }
        // Skips widths that would give the same breaks: if a target of 94 produced a longest line
        // of 75, the next target is 69. It falls by at least 6 each time, so the loop ends.
        target = next - 6;
    }
    return best;
}

std::u16string LocalizedLabelController::BuildText(const Paragraph& paragraph) const {
    std::u16string out;
    const bool rightToLeftStart = !paragraph.words.empty() &&
                                  TextUtility::IsCharacterRAndAlCat(paragraph.words.front().rawLogicalString, 0);
    const Word* previous = nullptr;
    for (const Word& w : paragraph.words) {
        if (w.isNewLine) {
            out.push_back(u'\n');
            // Gives each further line a strong right-to-left character at its start, even where it
            // begins with digits or Latin words.
            if (rightToLeftStart) out.push_back(u'\u200F');
            // Without this the first word of the new line would get the space due after the last
            // one.
            previous = nullptr;
            continue;
        }
        if (previous && previous->appendSpace) out.push_back(u' ');
        out += w.rawLogicalString;
        previous = &w;
    }
    return out;
}

} // namespace Velmora::Localization::Internal
