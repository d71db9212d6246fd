/*
 * Wraps ICU's regular expressions behind UTF-16 string views. The constructor compiles the pattern
 * once, and each IsMatch or Replace call creates its own matcher from it over an alias of the
 * caller's text. Construction reports failure by throwing, whereas matching errors yield false or
 * the unchanged text.
 */
#include "engine/text/Regex.h"

#include <stdexcept>
#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace Engine::Text {

namespace {
// The characters behind text must outlive the returned string.
icu::UnicodeString View(std::u16string_view text) {
    // Read-only alias: no copy of the text.
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.data()),
                              static_cast<int32_t>(text.size()));
}
} // namespace

// Defined here so the header needs no ICU types; the destructor is defined below it because
// unique_ptr needs the complete type to delete it.
struct Regex::Pattern {
    std::unique_ptr<icu::RegexPattern> compiled;
    icu::RegexPattern* operator->() const { return compiled.get(); }
};

Regex::Regex(std::u16string_view pattern) : pattern_(std::make_unique<Pattern>()) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parse;
    pattern_->compiled.reset(icu::RegexPattern::compile(View(pattern), 0, parse, status));
    if (U_FAILURE(status) || !pattern_->compiled)
        throw std::invalid_argument(std::string("regular expression does not compile: ") + u_errorName(status));
}

Regex::~Regex() = default;

bool Regex::IsMatch(std::u16string_view text) const {
    UErrorCode status = U_ZERO_ERROR;
    // A named variable, declared before the matcher, because the matcher refers to it rather than
    // copying it.
    icu::UnicodeString input = View(text);
    std::unique_ptr<icu::RegexMatcher> matcher((*pattern_)->matcher(input, status));
    // find accepts a match anywhere in the text, and the first check keeps a null matcher from
    // being used.
    return U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status);
}

std::u16string Regex::Replace(std::u16string_view text, std::u16string_view replacement) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString input = View(text);
    std::unique_ptr<icu::RegexMatcher> matcher((*pattern_)->matcher(input, status));
    if (U_FAILURE(status)) return std::u16string(text);
    // Quoted so that "$" and "\" in the replacement stay literal.
    icu::UnicodeString literal;
    for (char16_t c : replacement) {
        if (c == u'$' || c == u'\\') literal.append(u'\\');
        literal.append(static_cast<UChar>(c));
    }
    icu::UnicodeString result = matcher->replaceAll(literal, status);
    if (U_FAILURE(status)) return std::u16string(text);
    return std::u16string(reinterpret_cast<const char16_t*>(result.getBuffer()),
                          static_cast<size_t>(result.length()));
}

} // namespace Engine::Text
