/*
 * Checks the queue through which any thread hands callbacks to the main thread. Post stores a
 * callback, and Drain runs the stored ones in order on the thread that calls it. Record marks the
 * calling thread as main, separately from the queue. All of this is static state, so the fixture
 * resets it around each test.
 */
#include "engine/threads/MainThread.h"
#include "tests/testkit/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Engine::MainThread;

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { MainThread::ResetForTests(); }
    void TearDown() override { MainThread::ResetForTests(); }
};

TEST_F(MainThreadTest, OnlyTheRecordedThreadIsMain) {
    EXPECT_FALSE(MainThread::IsMainThread());
    MainThread::Record();
    EXPECT_TRUE(MainThread::IsMainThread());
    // Starts as true, so the false checked below must have been written by the other thread.
    bool otherIsMain = true;
    std::thread([&] { otherIsMain = MainThread::IsMainThread(); }).join();
    EXPECT_FALSE(otherIsMain);
}

TEST_F(MainThreadTest, CallbacksFromTwoThreadsRunInTheirPostingOrder) {
    constexpr int kEach = 500;
    // The callbacks run inside Drain on this thread, after both posters were joined, so these
    // vectors need no lock.
    std::vector<int> ran[2];
    std::vector<std::thread> posters;
    posters.reserve(2);
    for (int t = 0; t < 2; ++t)
        posters.emplace_back([&ran, t] {
            for (int i = 0; i < kEach; ++i)
                MainThread::Post([&ran, t, i] { ran[t].push_back(i); });
        });
    for (auto& p : posters)
        p.join();
    EXPECT_EQ(MainThread::PendingCount(), 2u * kEach);
    EXPECT_TRUE(ran[0].empty()); // nothing runs before the drain
    MainThread::Drain();
    EXPECT_EQ(MainThread::PendingCount(), 0u);
    // Order is promised within one posting thread. How the two threads' callbacks interleave is
    // left open, hence one vector for each.
    for (auto& r : ran) {
        ASSERT_EQ(r.size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(r[i], i);
    }
}

TEST_F(MainThreadTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    Testkit::LogCapture log;
    std::vector<int> ran;
    MainThread::Post([&] { ran.push_back(1); });
    MainThread::Post([] { throw std::runtime_error("reply handler broke"); });
    // An int isn't a std::exception, so Drain must catch more than that type. It counts as the
    // second of the two logged errors.
    MainThread::Post([] { throw 42; });
    MainThread::Post([&] { ran.push_back(2); });
    MainThread::Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 2);
    EXPECT_TRUE(log.Contains("reply handler broke"));
}

TEST_F(MainThreadTest, CallbacksPostedWhileDrainingRunAtTheNextDrain) {
    int second = 0;
    // The inner callback is posted while the outer one runs, so it stays pending. Otherwise a
    // callback that posts itself again would keep one Drain going forever.
    MainThread::Post([&] { MainThread::Post([&] { ++second; }); });
    MainThread::Drain();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(MainThread::PendingCount(), 1u);
    MainThread::Drain();
    EXPECT_EQ(second, 1);
}

TEST_F(MainThreadTest, ACallbackThatDrainsRunsTheNewerCallbacksAndTheBatchGoesOn) {
    std::vector<int> ran;
    MainThread::Post([&] {
        ran.push_back(1);
        MainThread::Post([&] { ran.push_back(2); });
        // The outer Drain already holds the callbacks that push 1 and 4, so this inner one finds
        // just the one that pushes 2. Control then returns here for 3, and the outer batch goes on
        // to 4.
        MainThread::Drain();
        ran.push_back(3);
    });
    MainThread::Post([&] { ran.push_back(4); });
    MainThread::Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    MainThread::Post([&] { ran.push_back(5); });
    MainThread::Drain();
    EXPECT_EQ(ran.back(), 5);
}

} // namespace
