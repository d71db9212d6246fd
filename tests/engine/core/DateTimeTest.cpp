/*
 * Checks DateTime as a count of ticks, each 100 nanoseconds long, from the start of year 1,
 * together with its kind, its calendar fields, its stored 64-bit form, its ISO text and a wall
 * clock that can be replaced. Expected values are mostly built from UTC moments and compared by
 * ticks. Conversions to and from local time depend on the zone in force when they run, so tests
 * that need them choose a zone first and the order of those calls matters.
 */
#include "engine/core/DateTime.h"

#include "tests/testkit/TimeZone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

// Shifted as an unsigned value because bit 63 is the sign bit of int64_t.
constexpr int64_t LocalBit = static_cast<int64_t>(uint64_t{1} << 63);
// Two to the power 62, which is above DateTime::MaxTicks, so plain tick counts never reach it.
constexpr int64_t Ceiling = int64_t{1} << 62;

// Runs the test in a named time zone of the C library.
class DateTimeTest : public ::testing::Test {
protected:
    void UseZone(const char* zone) {
        // The old zone object is destroyed before the new one is built, so the two never overlap.
        // The last one lives as long as the fixture.
        zone_.reset();
        zone_.emplace(zone);
    }

private:
    std::optional<Testkit::TimeZone> zone_;
};

TEST_F(DateTimeTest, CalendarFieldsAndRange) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000);
    // The constructor goes down to whole seconds, so one second less one tick is added to reach
    // the very last tick of year 9999.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks() + TimeSpan::TicksPerSecond - 1, DateTime::MaxTicks);
    const DateTime leap = DateTime(2024, 2, 29, 13, 45, 30) + TimeSpan::FromMilliseconds(250);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 13);
    EXPECT_EQ(leap.Minute(), 45);
    EXPECT_EQ(leap.Second(), 30);
    EXPECT_EQ(leap.Millisecond(), 250);
    EXPECT_EQ((leap + TimeSpan::FromDays(1)).Month(), 3);
    // 2024 is a leap year, so February has 29 days; the same date in 2023 is refused below.
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan::FromDays(29));
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks) + TimeSpan(1), std::out_of_range);
    // A default DateTime is tick 0, the lower end of the range, so going back by one tick must
    // throw.
    EXPECT_THROW(DateTime() - TimeSpan(1), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::out_of_range);
    // Moments compare by ticks, whatever their kind.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
    EXPECT_LT(DateTime(5, DateTimeKind::Utc), DateTime(6));
}

// The stored form of a local moment: UTC ticks with bit 63 set, read back in local time.
TEST_F(DateTimeTest, BinaryFormOfLocalTime) {
    UseZone("Europe/Berlin");
    const DateTime summer(2024, 7, 1, 12, 0, 0, DateTimeKind::Local); // CEST, UTC+2
    const int64_t summerUtc = DateTime(2024, 7, 1, 10, 0, 0).Ticks();
    EXPECT_EQ(summer.ToBinary(), summerUtc | LocalBit);
    EXPECT_LT(summer.ToBinary(), 0); // its text is negative
    // The same zone with the other offset: the conversion has to use the offset valid at the
    // moment itself, not today's.
    const DateTime winter(2024, 1, 15, 12, 0, 0, DateTimeKind::Local); // CET, UTC+1
    EXPECT_EQ(winter.ToBinary(), DateTime(2024, 1, 15, 11, 0, 0).Ticks() | LocalBit);

    for (const DateTime& moment : {summer, winter}) {
        const DateTime back = DateTime::FromBinary(moment.ToBinary());
        EXPECT_EQ(back.Kind(), DateTimeKind::Local);
        EXPECT_EQ(back.Ticks(), moment.Ticks());
    }
    // Read with the offset in force where it is read: the same moment seen from New York.
    const int64_t stored = summer.ToBinary();
    // The stored value was taken before this switch, since ToBinary converts with the zone in
    // force when it is called.
    UseZone("America/New_York");
    const DateTime there = DateTime::FromBinary(stored);
    // 10:00 UTC is 06:00 in New York, which is four hours behind in July.
    EXPECT_EQ(there.Hour(), 6);
    EXPECT_EQ(there.ToUniversalTime().Ticks(), summerUtc);

    // Without bit 63: a plain tick count (bit 62 marks UTC).
    EXPECT_EQ(DateTime::FromBinary(summerUtc).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::FromBinary(summerUtc).Ticks(), summerUtc);
    const DateTime utc(summerUtc, DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Ticks(), summerUtc);
    // One tick too many sets neither of the two marker bits, so it is the range check that must
    // catch it.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST_F(DateTimeTest, BinaryFormWrapsAMomentBeforeTheFirstUtcTick) {
    // In this notation the number counts hours west of UTC, which is why the minus sign means
    // east.
    UseZone("XYZ-3"); // three hours east of UTC, all year
    const DateTime early(1, 1, 1, 1, 0, 0, DateTimeKind::Local);
    // 01:00 local time is three hours ahead of UTC, so the UTC moment lies two hours before tick
    // 0.
    const int64_t utc = -2 * TimeSpan::TicksPerHour;
    // A negative count would already have its top bits set and could not carry the local mark.
    // Adding 2^62 makes it positive and places it above MaxTicks, where no ordinary moment lies,
    // so the reader can recognise it and wrap it back.
    EXPECT_EQ(early.ToBinary(), (utc + Ceiling) | LocalBit);
    const DateTime back = DateTime::FromBinary(early.ToBinary());
    EXPECT_EQ(back.Ticks(), early.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, IsoText) {
    UseZone("Europe/Berlin");
    // 1234567 ticks are 0.1234567 seconds, so each of the seven decimals in the text stands for a
    // power of ten of ticks.
    const DateTime utc = DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc) + TimeSpan(1234567);
    EXPECT_EQ(utc.ToIsoString(), "2024-03-05T14:07:09.1234567Z");
    EXPECT_EQ(utc.ToLocalTime().ToIsoString(), "2024-03-05T15:07:09.1234567+01:00");
    // An unspecified moment gets no zone suffix, and the seven decimals are written even when they
    // are zero.
    EXPECT_EQ(DateTime(2024, 7, 1).ToIsoString(), "2024-07-01T00:00:00.0000000");

    struct Row {
        const char* text;
        bool ok;
        int64_t utcTicks;
        DateTimeKind kind;
    };
    const int64_t at = DateTime(2024, 3, 5, 14, 7, 9).Ticks();
    // Accepted rows differ in fraction and offset: ".5" is half a second, 5000000 ticks, and
    // 16:07:09 at +02:00 is 14:07:09 UTC. Refused rows each break one point, such as a day that
    // does not exist, a space for the T, eight decimals, a point without decimals, missing
    // seconds, an offset without a colon or trailing text.
    const Row rows[] = {
        {"2024-03-05T14:07:09.1234567Z", true, at + 1234567, DateTimeKind::Utc},
        {"2024-03-05T14:07:09Z", true, at, DateTimeKind::Utc},
        {"2024-03-05T14:07:09.5Z", true, at + 5000000, DateTimeKind::Utc},
        {"2024-03-05T16:07:09+02:00", true, at, DateTimeKind::Local},
        {"2024-03-05T09:07:09-05:00", true, at, DateTimeKind::Local},
        {"2024-03-05T14:07:09", true, at, DateTimeKind::Unspecified},
        {"2024-02-30T14:07:09Z", false, 0, {}},
        {"2024-03-05 14:07:09Z", false, 0, {}},
        {"2024-03-05T14:07:09.12345678Z", false, 0, {}},
        {"2024-03-05T14:07:09.Z", false, 0, {}},
        {"2024-03-05T14:07Z", false, 0, {}},
        {"2024-03-05T14:07:09+0200", false, 0, {}},
        {"2024-03-05T14:07:09Zjunk", false, 0, {}},
    };
    for (const Row& row : rows) {
        // The value 7 is a marker: after a failed parse it must still be there, which shows that
        // the output is left alone.
        DateTime out(7);
        EXPECT_EQ(DateTime::TryParseIso(row.text, out), row.ok) << row.text;
        if (!row.ok) {
            EXPECT_EQ(out.Ticks(), 7) << row.text;
            continue;
        }
        EXPECT_EQ(out.Kind(), row.kind) << row.text;
        // A text with an offset comes back in the local time of the reader, here Berlin, so
        // 16:07:09+02:00 is held as 15:07:09. Converting to UTC makes it comparable with the row.
        const int64_t asUtc = row.kind == DateTimeKind::Local ? out.ToUniversalTime().Ticks() : out.Ticks();
        EXPECT_EQ(asUtc, row.utcTicks) << row.text;
    }
    DateTime back;
    ASSERT_TRUE(DateTime::TryParseIso(utc.ToLocalTime().ToIsoString(), back));
    EXPECT_EQ(back.ToUniversalTime().Ticks(), utc.Ticks());
}

TEST_F(DateTimeTest, TestsMoveTheWallClock) {
    UseZone("XYZ-3");
    {
        // The block limits the lifetime of this clock; when it ends, the system's time must be in
        // force again.
        Engine::ManualWallClock clock(DateTime(2024, 5, 1, 8, 0, 0, DateTimeKind::Utc));
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 5, 1, 8, 0, 0));
        EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
        // Thirty hours after 08:00 is 14:00 on the next day, or 17:00 local time at three hours
        // east.
        clock.Advance(TimeSpan::FromHours(30));
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 5, 2, 14, 0, 0));
        EXPECT_EQ(DateTime::Now(), DateTime(2024, 5, 2, 17, 0, 0));
        EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    }
    // The system's clock again.
    const auto system = std::chrono::system_clock::now().time_since_epoch();
    const int64_t systemTicks =
        DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::seconds>(system).count() * 10'000'000;
    // The expected value was cut down to whole seconds, so it may lag by almost 1e7 ticks. The
    // tolerance of 5e7 is five seconds, which also covers the time between the two readings and
    // the rounding to double.
    EXPECT_NEAR(static_cast<double>(DateTime::UtcNow().Ticks()), static_cast<double>(systemTicks), 5e7);
}

} // namespace
