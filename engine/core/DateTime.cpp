/*
 * Converts tick counts to calendar fields and back, moves dates between UTC and local time, and
 * reads and writes their binary and ISO forms. A DateTime holds one tick count and a kind; its
 * calendar fields are computed on request, and its checked constructors keep the ticks within
 * 0..MaxTicks, which the field arithmetic relies on. Conversions ask the C library for the zone
 * offset at the moment concerned. The present comes from the clock in one process-wide atomic
 * pointer, or from the system clock while that pointer is null.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace Engine {

namespace {

// 2^62 lies above MaxTicks, so bits 62 and 63 of a valid tick count are free to carry the kind in
// the binary form.
constexpr int64_t TicksCeiling = int64_t{1} << 62;
constexpr uint64_t LocalMask = uint64_t{1} << 63;
constexpr int64_t TicksMask = TicksCeiling - 1;
constexpr int64_t DaysTo1970 = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. January and February therefore
    // belong to the year before: 1970-01-01 becomes year 1969, day 306.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01. For
    // 1970-01-01 this gives 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil: finds the 400-year era, then the year in it, then the month counted
// from March.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 cannot run ahead near the end
    // of a 4-, 100- or 400-year cycle.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    return {static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2)), static_cast<int>(m),
            static_cast<int>(d)};
}

Civil CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - DaysTo1970);
}

// The month indexes the table unchecked, so callers must test that it is 1..12 first; both do so
// earlier in the same condition.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

void CheckTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("date outside 0001-01-01..9999-12-31");
}

// Plain division rounds towards zero, which would put moments before 1970 in the wrong second. One
// tick before the epoch gives FloorDiv(-1, 10000000) = -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Seconds since 1970 of a tick count, rounded down.
time_t UnixSeconds(int64_t ticks) {
    return static_cast<time_t>(FloorDiv(ticks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond));
}

// Not owned: whoever installs a clock must keep it alive until another one, or null, replaces it.
std::atomic<const WallClock*> installedClock{nullptr};

// Only ever clears ok, so a caller can run several reads on one flag and test it once at the end.
// The returned value means nothing once ok is false.
int Digits(std::string_view s, size_t pos, size_t count, bool& ok) {
    int value = 0;
    if (pos + count > s.size()) {
        ok = false;
        return 0;
    }
    for (size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') ok = false;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

} // namespace

namespace {

TimeSpan FromTicks(double ticks) {
    ticks = std::round(ticks);
    // 2^63 as a double is the first value that does not fit.
    if (!(std::fabs(ticks) < 9.2233720368547758e18)) throw std::out_of_range("time span out of range");
    return TimeSpan(static_cast<int64_t>(ticks));
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromTicks(seconds * TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromTicks(minutes * TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromTicks(hours * TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double days) {
    return FromTicks(days * TicksPerDay);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromTicks(milliseconds * TicksPerMillisecond);
}
TimeSpan TimeSpan::operator+(TimeSpan o) const {
    int64_t out;
    if (__builtin_add_overflow(ticks_, o.ticks_, &out)) throw std::out_of_range("time span out of range");
    return TimeSpan(out);
}
TimeSpan TimeSpan::operator-(TimeSpan o) const {
    int64_t out;
    if (__builtin_sub_overflow(ticks_, o.ticks_, &out)) throw std::out_of_range("time span out of range");
    return TimeSpan(out);
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    CheckTicks(ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind_(kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("not a date and time");
    // The day count is relative to 1970 and negative before it; adding DaysTo1970 moves it to
    // 0001-01-01, which becomes tick 0.
    ticks_ = (DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysTo1970) *
                 TimeSpan::TicksPerDay +
             hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::UtcNow() {
    return DateTime(WallClock::Current().UtcNowTicks(), DateTimeKind::Utc);
}
DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}
// Tick 0 is a midnight and days have a fixed length here, so the time fields need only division
// and remainder, no calendar step.
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}
DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

// Falls back to a zero offset when the C library cannot convert the moment.
TimeSpan LocalUtcOffsetAtUtc(int64_t utcTicks) {
    const time_t t = UnixSeconds(utcTicks);
    std::tm local{};
    if (!localtime_r(&t, &local)) return TimeSpan();
    return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

TimeSpan LocalUtcOffsetAtLocal(int64_t localTicks) {
    // Treat the wall time as if it were UTC to get its fields, then let mktime find the moment.
    const time_t asUtc = UnixSeconds(localTicks);
    std::tm fields{};
    if (!gmtime_r(&asUtc, &fields)) return TimeSpan();
    // Lets mktime decide whether daylight saving applies. The 0 left by gmtime_r would declare
    // standard time and shift summer times.
    fields.tm_isdst = -1;
    // A result of -1 can also be the valid second before 1970. gmtime_r left tm_gmtoff at 0, so a
    // non-zero offset shows that mktime did succeed.
    if (mktime(&fields) == static_cast<time_t>(-1) && fields.tm_gmtoff == 0) return LocalUtcOffsetAtUtc(localTicks);
    return TimeSpan(static_cast<int64_t>(fields.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const int64_t utc = ticks_ - LocalUtcOffsetAtLocal(ticks_).Ticks();
    // Within an offset of either end of the range the result can fall outside it, so it is held at
    // the limit instead of throwing: 0001-01-01 00:00 at +01:00 stays at tick 0.
    return DateTime(std::clamp<int64_t>(utc, 0, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const int64_t local = ticks_ + LocalUtcOffsetAtUtc(ticks_).Ticks();
    return DateTime(std::clamp<int64_t>(local, 0, MaxTicks), DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        int64_t utc = ticks_ - LocalUtcOffsetAtLocal(ticks_).Ticks();
        // At +01:00, local 0001-01-01 00:00 is -36000000000 ticks in UTC. Adding 2^62 makes it
        // positive, leaving bit 63 free to mark local time.
        if (utc < 0) utc += TicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(utc) | LocalMask);
    }
    const uint64_t kindBits = kind_ == DateTimeKind::Utc ? uint64_t{1} << 62 : 0;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kindBits);
}

DateTime DateTime::FromBinary(int64_t data) {
    const uint64_t bits = static_cast<uint64_t>(data);
    if (bits & LocalMask) {
        int64_t utc = data & TicksMask;
        // A wrapped negative moment (just before 0001-01-01 UTC) comes back negative.
        if (utc > TicksCeiling - TimeSpan::TicksPerDay) utc -= TicksCeiling;
        // The offset lookup gets a moment inside the date range, while the sum below keeps the
        // unclamped value.
        const int64_t probe = std::clamp<int64_t>(utc, 0, MaxTicks);
        int64_t local = utc + LocalUtcOffsetAtUtc(probe).Ticks();
        // The offset may be smaller now than when the value was stored. Written at +02:00 and read
        // at +01:00, the first midnight gives -1 hour, which becomes 23:00 of that first day.
        if (local < 0) local += TimeSpan::TicksPerDay;
        return DateTime(local, DateTimeKind::Local);
    }
    const DateTimeKind kind = (bits >> 62) == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    if ((bits >> 62) > 1) throw std::out_of_range("not a binary date");
    return DateTime(data & TicksMask, kind);
}

DateTime DateTime::operator+(TimeSpan span) const {
    int64_t out;
    if (__builtin_add_overflow(ticks_, span.Ticks(), &out)) throw std::out_of_range("date out of range");
    return DateTime(out, kind_);
}
DateTime DateTime::operator-(TimeSpan span) const {
    return *this + -span;
}

std::string DateTime::ToIsoString() const {
    const Civil c = CivilOf(ticks_);
    std::string out;
    // 33 is the longest usual result: 19 characters to the seconds, 8 for the fraction and 6 for a
    // local offset.
    out.reserve(33);
    AppendPadded(out, c.year, 4);
    out += '-';
    AppendPadded(out, c.month, 2);
    out += '-';
    AppendPadded(out, c.day, 2);
    out += 'T';
    AppendPadded(out, Hour(), 2);
    out += ':';
    AppendPadded(out, Minute(), 2);
    out += ':';
    AppendPadded(out, Second(), 2);
    out += '.';
    AppendPadded(out, ticks_ % TimeSpan::TicksPerSecond, 7);
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        const int64_t minutes = LocalUtcOffsetAtLocal(ticks_).Ticks() / TimeSpan::TicksPerMinute;
        // The sign comes from the whole offset, since the hour part alone would lose it: -30
        // minutes is written "-00:30".
        out += minutes < 0 ? '-' : '+';
        AppendPadded(out, std::abs(minutes) / 60, 2);
        out += ':';
        AppendPadded(out, std::abs(minutes) % 60, 2);
    }
    return out;
}

bool DateTime::TryParseIso(std::string_view s, DateTime& out) {
    // The length test comes first, so the fixed positions exist before they are read.
    bool ok = s.size() >= 19 && s[4] == '-' && s[7] == '-' && s[10] == 'T' && s[13] == ':' && s[16] == ':';
    if (!ok) return false;
    const int year = Digits(s, 0, 4, ok), month = Digits(s, 5, 2, ok), day = Digits(s, 8, 2, ok);
    const int hour = Digits(s, 11, 2, ok), minute = Digits(s, 14, 2, ok), second = Digits(s, 17, 2, ok);
    if (!ok) return false;
    size_t pos = 19;
    int64_t fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        size_t digits = 0;
        for (++pos; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos, ++digits)
            fraction = fraction * 10 + (s[pos] - '0');
        if (digits == 0 || digits > 7) return false;
        // Scales a short fraction to ticks: ".5" becomes 5000000.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    // Checked here so that bad input returns false instead of making the constructor throw. Digits
    // yields no negative value once ok holds, so hour, minute and second need no lower bound.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    const DateTime wall = DateTime(year, month, day, hour, minute, second) + TimeSpan(fraction);
    if (pos == s.size()) {
        out = wall;
        return true;
    }
    if (s[pos] == 'Z' && pos + 1 == s.size()) {
        out = DateTime(wall.Ticks(), DateTimeKind::Utc);
        return true;
    }
    // Exactly six characters must remain, as in "+01:00"; that is tested before the colon's
    // position is read.
    if ((s[pos] != '+' && s[pos] != '-') || pos + 6 != s.size() || s[pos + 3] != ':') return false;
    const int offsetHours = Digits(s, pos + 1, 2, ok), offsetMinutes = Digits(s, pos + 4, 2, ok);
    if (!ok || offsetHours > 14 || offsetMinutes > 59) return false;
    const int64_t offset = (offsetHours * 60 + offsetMinutes) * TimeSpan::TicksPerMinute * (s[pos] == '-' ? -1 : 1);
    // Local time is UTC plus offset, so the offset is subtracted: 14:07 at "+01:00" is 13:07 UTC.
    // The result is then expressed in this machine's zone, not the zone in the text.
    const int64_t utc = wall.Ticks() - offset;
    if (utc < 0 || utc > MaxTicks) return false;
    out = DateTime(utc, DateTimeKind::Utc).ToLocalTime();
    return true;
}

int64_t SystemWallClock::UtcNowTicks() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

const WallClock& WallClock::Current() {
    static const SystemWallClock system;
    const WallClock* clock = installedClock.load(std::memory_order_acquire);
    return clock ? *clock : system;
}

void WallClock::Install(const WallClock* clock) {
    installedClock.store(clock, std::memory_order_release);
}

// The time is set before the clock is installed, so no reader sees the initial zero. Nested clocks
// must be destroyed in reverse order, because each puts back the one it found.
ManualWallClock::ManualWallClock(DateTime utcNow) : previous_(installedClock.load()) {
    Set(utcNow);
    Install(this);
}

ManualWallClock::~ManualWallClock() {
    Install(previous_);
}

void ManualWallClock::Set(DateTime utcNow) {
    ticks_.store(utcNow.Kind() == DateTimeKind::Local ? utcNow.ToUniversalTime().Ticks() : utcNow.Ticks());
}

void ManualWallClock::Advance(TimeSpan span) {
    // Marked as UTC so that Set stores the sum unconverted. A negative span moves the clock back,
    // and a sum outside the date range throws before anything is stored.
    Set(DateTime(ticks_.load(), DateTimeKind::Utc) + span);
}

} // namespace Engine
