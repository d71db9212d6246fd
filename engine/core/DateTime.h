#pragma once

// Dates in the managed runtime's form: 100-nanosecond ticks since 0001-01-01 00:00, with a kind, and
// the 64-bit binary form that stored records keep. Local time follows the C library's time zone (TZ).

#include <atomic>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Rounded to the nearest tick; throws std::out_of_range beyond the tick range or for NaN.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr int64_t Ticks() const { return ticks_; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    TimeSpan operator+(TimeSpan o) const;
    TimeSpan operator-(TimeSpan o) const;
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};

enum class DateTimeKind : uint8_t { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01 00:00, unspecified.
    constexpr DateTime() = default;
    // Throws std::out_of_range for ticks outside 0..MaxTicks.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The wall clock's present moment (see WallClock), in UTC or in local time.
    static DateTime UtcNow();
    static DateTime Now();

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Local and UTC forms of the same moment; an unspecified time counts as local for the first and as
    // UTC for the second, as the managed runtime does.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // The 64-bit form: a local time is stored as its UTC ticks (a negative value wrapped by adding
    // 2^62) with bit 63 set, and read back as local time with the offset then in force; otherwise the
    // ticks with the kind in bits 62-63 (Utc: bit 62). FromBinary throws std::out_of_range for a value
    // that names no moment.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t data);

    // Arithmetic keeps the kind; results outside the tick range throw std::out_of_range.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    // Moments compare by ticks alone, whatever their kinds.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // Round-trip ISO 8601 text: "2024-03-05T14:07:09.1234567" followed by "Z" for UTC, by the local
    // offset ("+01:00") for local time, by nothing when unspecified.
    std::string ToIsoString() const;
    // Reads that text (the fraction may have 0 to 7 digits, the seconds are required). An offset gives
    // the moment in local time. False, leaving `out`, when the text is not such a date.
    static bool TryParseIso(std::string_view text, DateTime& out);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The local time zone's offset from UTC (local = UTC + offset), from the C library.
TimeSpan LocalUtcOffsetAtUtc(int64_t utcTicks);
// The offset in force at a local wall time; for a time repeated or skipped by a clock change, the
// C library's choice.
TimeSpan LocalUtcOffsetAtLocal(int64_t localTicks);

// Where UtcNow and Now read the present. The program uses the system clock; tests install a clock
// they move by hand.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t UtcNowTicks() const = 0;

    // The clock in use (the system's unless one was installed). Install one only while no other thread
    // reads the time; null restores the system's.
    static const WallClock& Current();
    static void Install(const WallClock* clock);
};

class SystemWallClock final : public WallClock {
public:
    int64_t UtcNowTicks() const override;
};

// A clock that stands still until moved; installs itself for its lifetime. It takes moments in UTC (an
// unspecified one counts as UTC, a local one is converted).
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(DateTime utcNow);
    ~ManualWallClock() override;
    ManualWallClock(const ManualWallClock&) = delete;
    ManualWallClock& operator=(const ManualWallClock&) = delete;

    int64_t UtcNowTicks() const override { return ticks_.load(); }
    void Set(DateTime utcNow);
    void Advance(TimeSpan span);

private:
    std::atomic<int64_t> ticks_{0};
    const WallClock* previous_;
};

} // namespace Engine
