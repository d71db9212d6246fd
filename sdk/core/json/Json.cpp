#include "sdk/core/json/Json.h"

#include <cstdint>

namespace Velmora::Serialization::Json {

namespace {

// Characters that readers or editors may drop or treat as line ends: they are written as escapes.
bool NeedsUnicodeEscape(uint32_t cp) {
    return cp < 32 || (cp >= 127 && cp <= 159) || cp == 173 || (cp >= 1536 && cp <= 1540) || cp == 1807 ||
           cp == 6068 || cp == 6069 || (cp >= 8204 && cp <= 8207) || (cp >= 8232 && cp <= 8239) ||
           (cp >= 8288 && cp <= 8303) || cp == 65279 || cp >= 65520;
}

void AppendUnicodeEscape(std::string& out, uint32_t cp) {
    static const char digits[] = "0123456789abcdef";
    out += "\\u";
    out += digits[(cp >> 12) & 0xF];
    out += digits[(cp >> 8) & 0xF];
    out += digits[(cp >> 4) & 0xF];
    out += digits[cp & 0xF];
}

} // namespace

std::shared_ptr<void> Json::DeserializeFromString(std::string_view text, const Engine::ClassInfo* type) {
    return DeserializeFromPropertyTree(GetPropertyTreeFromJson(text), type);
}

std::string Json::GetJsonFromPropertyTree(const PropertyTree& tree, bool pretty) {
    std::string text = JsonParser::GetJsonFromPropertyTree(tree);
    return pretty ? JsonUtility::PrettyPrintJson(text) : text;
}

std::shared_ptr<void> Json::DeserializeFromPropertyTree(const std::shared_ptr<PropertyTree>& tree,
                                                        const Engine::ClassInfo* type) {
    DeserializationArgs args;
    return JsonDeserializer::DeserializeFromPropertyTree(tree, type, args).object;
}

std::string Json::Enquote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

std::string Json::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

void Json::AppendEscaped(std::string& out, std::string_view text) {
    const size_t n = text.size();
    size_t plainFrom = 0;
    auto flush = [&](size_t upTo) {
        if (upTo > plainFrom) out.append(text.data() + plainFrom, upTo - plainFrom);
    };
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            const char* replacement = nullptr;
            switch (c) {
            case '"':
                replacement = "\\\"";
                break;
            case '\\':
                replacement = "\\\\";
                break;
            case 8:
                replacement = "\\b";
                break;
            case 9:
                replacement = "\\t";
                break;
            case 10:
                replacement = "\\n";
                break;
            case 12:
                replacement = "\\f";
                break;
            case 13:
                replacement = "\\r";
                break;
            default:
                break;
            }
            if (replacement || c < 32 || c == 127) {
                flush(i);
                if (replacement) {
                    out += replacement;
                } else {
                    AppendUnicodeEscape(out, c);
                }
                plainFrom = i + 1;
            }
            ++i;
            continue;
        }
        // A multi-byte character; a malformed sequence is copied byte by byte.
        size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (need == 0 || i + need > n) {
            ++i;
            continue;
        }
        uint32_t cp = c & (0x3F >> (need - 1));
        bool valid = true;
        for (size_t k = 1; k < need && valid; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            ++i;
            continue;
        }
        if (cp <= 0xFFFF && NeedsUnicodeEscape(cp)) {
            flush(i);
            AppendUnicodeEscape(out, cp);
            plainFrom = i + need;
        }
        i += need;
    }
    flush(n);
}

} // namespace Velmora::Serialization::Json
