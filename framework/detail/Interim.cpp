#include "framework/detail/Interim.h"

#include "engine/core/Routine.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

namespace Tavrin::Interim {

namespace {
Engine::Routine After(std::function<void()> call, float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    call();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kTicksCeiling = int64_t{1} << 62;
constexpr uint64_t kLocalMask = uint64_t{1} << 63;
constexpr int64_t kTicksMask = kTicksCeiling - 1;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

std::function<int64_t()>& NowOverride() {
    static std::function<int64_t()> f;
    return f;
}
std::function<int64_t(int64_t)>& OffsetOverride() {
    static std::function<int64_t(int64_t)> f;
    return f;
}
} // namespace

Engine::Coroutine InvokeRealtime(Engine::Component& host, std::function<void()> call, float seconds) {
    return host.StartCoroutine(After(std::move(call), seconds));
}

std::optional<int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    auto same = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (same("true")) return true;
    if (same("false")) return false;
    return std::nullopt;
}

int64_t UtcNowTicks() {
    if (NowOverride()) return NowOverride()();
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

int64_t LocalOffsetTicks(int64_t utcTicks) {
    if (OffsetOverride()) return OffsetOverride()(utcTicks);
    std::time_t t = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

void SetClockForTests(std::function<int64_t()> utcNowTicks, std::function<int64_t(int64_t)> localOffset) {
    NowOverride() = std::move(utcNowTicks);
    OffsetOverride() = std::move(localOffset);
}

int64_t ToBinaryLocal(int64_t utcTicks) {
    int64_t ticks = utcTicks;
    if (ticks < 0) ticks += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalMask);
}

int64_t FromBinaryToLocalTicks(int64_t binary) {
    if ((static_cast<uint64_t>(binary) & kLocalMask) == 0) return binary & kTicksMask;
    int64_t utc = binary & kTicksMask;
    // A wrapped negative moment (a local time just after the epoch, east of it) comes back negative.
    if (utc > kTicksCeiling - kTicksPerDay) utc -= kTicksCeiling;
    return utc + LocalOffsetTicks(utc);
}

} // namespace Tavrin::Interim
