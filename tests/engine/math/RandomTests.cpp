/*
 * Checks ranges, shapes and repeatability of the random numbers. RandomGenerator objects carry
 * their own state, so tests with fixed seeds give the same draws on each run and the statistical
 * checks cannot fail by chance. The static Random functions share one generator, which is tested
 * for reseeding and for use from several threads.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

using namespace Engine;

TEST(RandomTest, IntRangeExcludesUpperBound) {
    struct Case {
        // For Range(5, 2) the excluded bound is still the second one, so the values are 3, 4 and
        // 5.
        int a, b, lo, hi; // every value in [lo, hi] must appear, nothing else
    };
    const Case cases[] = {
        {0, 3, 0, 2}, {-2, 2, -2, 1}, {5, 6, 5, 5},
        {7, 7, 7, 7}, {5, 2, 3, 5}, // reversed bounds give b + 1 .. a
    };
    RandomGenerator rng(42);
    for (const Case& c : cases) {
        std::set<int> seen;
        // No row has more than four values, so 2000 draws are ample to see each of them.
        for (int i = 0; i < 2000; ++i) {
            const int v = rng.Range(c.a, c.b);
            ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
            ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.a << ".." << c.b;
    }
    // Extreme bounds do not overflow.
    for (int i = 0; i < 100; ++i) {
        // The width is 4294967295, too large for int, so the subtraction cannot be done in that
        // type.
        const int v = rng.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
}

TEST(RandomTest, FloatRangeAndValue) {
    RandomGenerator rng(7);
    // Started the wrong way round so that the first draw replaces both.
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 20000; ++i) {
        const float v = rng.value();
        ASSERT_GE(v, 0.f);
        // Unlike the integer range, the float range may include its upper end.
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v), hi = std::max(hi, v);
        const float r = rng.Range(-2.f, 3.f);
        ASSERT_GE(r, -2.f);
        ASSERT_LE(r, 3.f);
        const float rev = rng.Range(3.f, -2.f);
        ASSERT_GE(rev, -2.f);
        ASSERT_LE(rev, 3.f);
    }
    // Of 20000 even draws about 20 fall below 0.001, so this shows that the values reach both
    // ends.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, GeometryStaysInBounds) {
    RandomGenerator rng(3);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(rng.insideUnitCircle().sqrMagnitude(), 1.f + 1e-5f);
        ASSERT_LE(rng.insideUnitSphere().sqrMagnitude(), 1.f + 1e-5f);
        ASSERT_NEAR(rng.onUnitSphere().magnitude(), 1.f, 1e-5f);
        const Quaternion q = rng.rotation();
        // The dot product with itself is the squared length, so this asks for a unit quaternion.
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.f, 1e-5f);
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    RandomGenerator a(1234), b(1234), c(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        // Each generator draws once per round, which keeps them in step.
        const int va = a.Range(0, 1000000);
        EXPECT_EQ(va, b.Range(0, 1000000));
        differs |= va != c.Range(0, 1000000);
    }
    EXPECT_TRUE(differs);

    // The sequence is fixed by the algorithm, not by the platform's library, so a seeded run repeats
    // on every build.
    RandomGenerator pinned(1);
    // The numbers depend on the order of draws. The float checked afterwards is the fifth draw, so
    // another draw before it would change what is expected.
    for (int expected : {859, 546, 675, 532})
        EXPECT_EQ(pinned.Range(0, 1000), expected);
    EXPECT_FLOAT_EQ(pinned.value(), 0.594427407f);

    Random::InitState(99);
    const float x = Random::value();
    const int y = Random::Range(0, 10);
    // The same seed must rewind the shared generator for floats and integers alike.
    Random::InitState(99);
    EXPECT_EQ(Random::value(), x);
    EXPECT_EQ(Random::Range(0, 10), y);
}

TEST(RandomTest, SharedGeneratorIsThreadSafe) {
    Random::InitState(5);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 5000; ++i) {
                const int v = Random::Range(0, 10);
                // Only the range can be checked, since the threads' draws interleave differently
                // from run to run.
                if (v < 0 || v >= 10) ADD_FAILURE() << v;
            }
        });
    for (auto& t : threads)
        t.join();
}
