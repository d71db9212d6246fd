/*
 * Decides whether an address may be opened, and renders addresses for log lines. The refusal check
 * goes from whole-string tests to the scheme and then the host, and the first failed test gives
 * the reason. It looks at the text alone, with no lookup and no percent-decoding.
 */
#include "platform/device/OpenUrlPolicy.h"

#include <cstdio>

namespace Platform {

namespace {

// Takes unsigned char because a byte above 0x7f is negative as a signed char and would pass for a
// control character.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::optional<std::string> OpenUrlRefusal(std::string_view url) {
    if (url.empty()) return "empty address";
    if (url.size() > kMaxOpenUrlLength) return "address too long";
    for (char c : url)
        if (IsControl(static_cast<unsigned char>(c))) return "control character in the address";

    // Scheme as RFC 3986 defines it: a letter, then letters, digits, '+', '-', '.'.
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(url[0])) return "no scheme";
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return "no scheme";
        scheme += Lower(c);
    }
    // A host and port without a scheme end here: "localhost:80" gives the scheme "localhost".
    if (scheme != "http" && scheme != "https") return "scheme '" + scheme + "' is not allowed";

    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return "no host";
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // User information is cut off first: "user:pw@host:80" leaves "host:80", while "user@" leaves
    // nothing and is refused below.
    const auto at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);
    if (authority.empty() || authority[0] == ':') return "no host";
    return std::nullopt;
}

std::string PrintableUrl(std::string_view url) {
    // Counts input bytes; an escape takes four characters, so the result can reach 4 * 256 + 3 =
    // 1027.
    constexpr std::size_t kMax = 256;
    std::string out;
    for (char c : url.substr(0, kMax)) {
        const auto u = static_cast<unsigned char>(c);
        if (IsControl(u)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    if (url.size() > kMax) out += "...";
    return out;
}

} // namespace Platform
