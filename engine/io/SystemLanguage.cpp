/*
 * Maps between language values, their names and locale codes through one constant table. A locale
 * string is lower-cased, cut at its first separator and looked up by its language part. Chinese is
 * decided before the table is consulted, because its two values share the code "zh" and differ by
 * script or region. Nothing here changes after start-up, so the functions can be called from any
 * thread.
 */
#include "engine/io/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Engine {

namespace {

struct Entry {
    SystemLanguage language;
    const char* name;
    const char* codes; // ISO 639 codes, space-separated
};

// Rows with an empty code list can be found by value but not by code: the two Chinese rows are
// chosen in SystemLanguageFromLocale, and Unknown is its fallback. Codes must be lower case, since
// the lookup compares them with lower-cased input.
constexpr Entry kTable[] = {
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},     {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},           {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},     {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Czech, "Czech", "cs"},             {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},             {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},       {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},         {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},           {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he iw"},        {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},     {SystemLanguage::Indonesian, "Indonesian", "id in"},
    {SystemLanguage::Italian, "Italian", "it"},         {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},           {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},   {SystemLanguage::Norwegian, "Norwegian", "nb nn no"},
    {SystemLanguage::Polish, "Polish", "pl"},           {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},       {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sh hr sr bs"},
    {SystemLanguage::Slovak, "Slovak", "sk"},           {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},         {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},               {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},     {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::Unknown, "Unknown", ""},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is required: std::tolower is undefined for negative values other
    // than EOF, which a plain char above 0x7f can produce.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Compares whole codes, not substrings. With "nb nn no" and "nn", the first pass rejects "nb" and
// drops three characters, and the second matches "nn". An empty list matches nothing.
bool HasCode(const char* codes, const std::string& code) {
    std::string_view list(codes);
    while (!list.empty()) {
        const size_t space = list.find(' ');
        // For the last code space is npos, and substr then yields the rest of the list.
        if (list.substr(0, space) == code) return true;
        if (space == std::string_view::npos) break;
        list.remove_prefix(space + 1);
    }
    return false;
}

} // namespace

const char* SystemLanguageName(SystemLanguage language) {
    for (const Entry& e : kTable)
        if (e.language == language) return e.name;
    return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    const std::string lower = Lower(locale);
    // Both "de_DE" and "de-DE" split here. Without a separator npos makes the whole string the
    // language.
    const size_t separator = lower.find_first_of("_-");
    const std::string language = lower.substr(0, separator);
    if (language.empty()) return SystemLanguage::Unknown;
    if (language == "zh") {
        const std::string rest = separator == std::string::npos ? std::string() : lower.substr(separator + 1);
        // Script first ("zh_Hant_TW"), then the region.
        if (rest.find("hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
        if (rest.find("hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
        // The region is the part after the last separator, or all of rest if there is none:
        // "zh_TW" leaves "tw" and gives Traditional.
        const std::string region = rest.substr(rest.find_last_of("_-") == std::string::npos ? 0 : rest.find_last_of("_-") + 1);
        if (region == "tw" || region == "hk" || region == "mo") return SystemLanguage::ChineseTraditional;
        // A bare "zh" and other regions, such as "cn", end up here.
        return SystemLanguage::ChineseSimplified;
    }
    for (const Entry& e : kTable)
        if (HasCode(e.codes, language)) return e.language;
    return SystemLanguage::Unknown;
}

} // namespace Engine
