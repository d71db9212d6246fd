/*
 * Reads the build's platform code from a text resource, caches it and maps codes to names. The
 * first query fills the cache and later ones reuse it until a reload replaces it.
 */
#include "sdk/core/utility/Platform.h"

#include "engine/io/Resources.h"

#include <charconv>

namespace Velmora {

const std::vector<int>& Platform::AllPlatforms() {
    // Code 5 appears once, as Windows, because WSAPlayer has the same value.
    static const std::vector<int> all = {MissingPlatformFile, Unknown, iOS,   tvOS,  Android,   Amazon, Windows,
                                         macOS,               WindowsStandalone, Linux, WebGL, SamsungTV, Switch};
    return all;
}

std::string Platform::GetPlatformName(int code) {
    switch (code) {
    case iOS: return "iOS";
    case tvOS: return "tvOS";
    case Android: return "Android";
    case Amazon: return "Amazon";
    // Also the answer for Windows, which shares code 5.
    case WSAPlayer: return "WSAPlayer";
    case macOS: return "macOS";
    case WindowsStandalone: return "WindowsStandalone";
    case Linux: return "Linux";
    case WebGL: return "WebGL";
    case SamsungTV: return "SamsungTV";
    case Switch: return "Nintendo Switch";
    default: return "Unknown";
    }
}

int Platform::Read() {
    std::optional<std::string> text = Engine::Resources::LoadText(PlatformFileResourcePath);
    if (!text) return MissingPlatformFile;
    std::string_view t(*text);
    while (!t.empty() && (t.front() == ' ' || t.front() == '\n' || t.front() == '\r' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\n' || t.back() == '\r' || t.back() == '\t'))
        t.remove_suffix(1);
    int code = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), code);
    // The number must fill the trimmed text: " 3\n" gives 3, while "3 beta", an empty text or an
    // overflowing number gives Unknown. The range is not checked, so "99" comes back as 99 and is
    // named "Unknown".
    if (error != std::errc() || end != t.data() + t.size() || t.empty()) return Unknown;
    return code;
}

int Platform::Current() {
    // A missing file is cached too, as -2.
    if (!current) current = Read();
    return *current;
}

void Platform::ReloadCurrentPlatformFile() {
    const std::optional<int> before = current;
    current = Read();
    // An empty cache differs from any code, so a reload before the first query raises the event as
    // well.
    if (before != current) platformChanged.Raise(*current);
}

} // namespace Velmora
