#include "sdk/core/io/UrlEncodedPayload.h"

namespace Velmora::Web {

std::string UrlEncodedPayload::EscapeDataString(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

UrlEncodedPayload
UrlEncodedPayload::CreateFromDictionary(const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::string text;
    for (const auto& [name, value] : parameters) {
        text += text.empty() ? '?' : '&';
        text += name;
        text += '=';
        text += EscapeDataString(value);
    }
    return UrlEncodedPayload(std::move(text));
}

} // namespace Velmora::Web
