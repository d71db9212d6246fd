/*
 * Checks tasks, the sources that complete them, and coroutines that await them. A source and its
 * tasks share one state, which is completed once with a value or an exception; completion then
 * runs the continuations and resumes the waiting coroutines. Where a coroutine resumes depends on
 * where it awaited: one that awaited on the main thread comes back there, through the MainThread
 * queue if another thread completed the task. For that reason the fixture records the test's
 * thread as main before each test and drains the queue afterwards.
 */
#include "engine/threads/MainThread.h"
#include "engine/threads/Task.h"
#include "engine/threads/TaskCompletionSource.h"
#include "tests/testkit/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::MainThread;
using Engine::Task;
using Engine::TaskCompletionSource;

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::ResetForTests();
        MainThread::Record();
    }
    void TearDown() override {
        MainThread::Drain(); // posted resumptions hold coroutine frames
        MainThread::ResetForTests();
    }
};

TEST_F(TaskTest, CompletionSourceCompletesOnce) {
    TaskCompletionSource<std::string> tcs;
    Task<std::string> task = tcs.GetTask();
    EXPECT_FALSE(task.IsCompleted());
    // Reading the result too early throws rather than blocks; waiting here would hang, as this
    // same thread completes the task below.
    EXPECT_THROW(task.Result(), std::logic_error);
    tcs.SetResult("paid");
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.Result(), "paid");
    // SetResult treats a second completion as an error, while the Try forms report it by returning
    // false. Either way the first value stays.
    EXPECT_THROW(tcs.SetResult("again"), std::logic_error);
    EXPECT_FALSE(tcs.TrySetResult("again"));
    EXPECT_FALSE(tcs.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_EQ(task.Result(), "paid");

    Task<int> faulted = Task<int>::FromException(std::make_exception_ptr(std::runtime_error("no")));
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_THROW(faulted.Result(), std::runtime_error);
    EXPECT_THROW(Task<int>::FromException(nullptr), std::invalid_argument); // a fault needs an exception
    EXPECT_EQ(Task<int>::FromResult(7).Result(), 7);
    EXPECT_TRUE(Task<>::CompletedTask().IsCompleted());
    // A default-constructed task belongs to no source, so there is no result to read.
    EXPECT_THROW(Task<>().Result(), std::logic_error);
}

TEST_F(TaskTest, ThenRunsAtCompletionOrAtOnceAndAThrowingOneIsLogged) {
    Testkit::LogCapture log;
    TaskCompletionSource<int> tcs;
    std::vector<int> seen;
    // Registered first, so that its exception would stop the next continuation if it weren't
    // caught for each one separately.
    tcs.GetTask().Then([](const Task<int>&) { throw std::runtime_error("continuation broke"); });
    tcs.GetTask().Then([&](const Task<int>& t) { seen.push_back(t.Result()); });
    EXPECT_TRUE(seen.empty());
    // Continuations run inside this call, which gives 5. The one added afterwards finds the task
    // complete and runs at once, which gives 6.
    tcs.SetResult(5);
    tcs.GetTask().Then([&](const Task<int>& t) { seen.push_back(t.Result() + 1); });
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
    EXPECT_TRUE(log.Contains("continuation broke"));
}

// The task is taken by value so that the coroutine's frame keeps its own handle; a reference to
// the caller's temporary would dangle after the first suspension. The thread id is taken after the
// await, so it tells where the coroutine resumed.
Task<int> AddOne(Task<int> input, std::thread::id* resumedOn) {
    int v = co_await input;
    *resumedOn = std::this_thread::get_id();
    co_return v + 1;
}

TEST_F(TaskTest, AwaitOnMainResumesOnMainWhenCompletedElsewhere) {
    TaskCompletionSource<int> tcs;
    std::thread::id resumedOn;
    Task<int> result = AddOne(tcs.GetTask(), &resumedOn);
    // The lambda's copy of the source shares its state with tcs. Joining first ensures that the
    // resumption is already posted when the count is checked.
    std::thread([tcs]() mutable { tcs.SetResult(41); }).join();
    EXPECT_FALSE(result.IsCompleted()); // waits for the frame loop
    EXPECT_EQ(MainThread::PendingCount(), 1u);
    MainThread::Drain();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), 42);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskTest, AwaitOnMainResumesInlineWhenCompletedOnMain) {
    std::thread::id resumedOn;
    TaskCompletionSource<int> tcs;
    Task<int> pending = AddOne(tcs.GetTask(), &resumedOn);
    // Completing on the main thread resumes AddOne inside this call, so the result is there
    // without a Drain.
    tcs.SetResult(1);
    EXPECT_EQ(pending.Result(), 2);
    EXPECT_EQ(AddOne(Task<int>::FromResult(9), &resumedOn).Result(), 10);
    EXPECT_EQ(MainThread::PendingCount(), 0u);
}

TEST_F(TaskTest, AwaitOnAWorkerResumesOnTheCompletingThread) {
    TaskCompletionSource<int> tcs;
    std::thread::id resumedOn, completer;
    Task<int> result;
    // AddOne runs on this worker up to its await. The worker has ended before the task completes,
    // so the coroutine can't go back to it and continues on the completing thread.
    std::thread([&] { result = AddOne(tcs.GetTask(), &resumedOn); }).join();
    std::thread other([&] {
        completer = std::this_thread::get_id();
        tcs.SetResult(1);
    });
    other.join();
    EXPECT_EQ(resumedOn, completer);
    EXPECT_EQ(result.Result(), 2);
    EXPECT_EQ(MainThread::PendingCount(), 0u);
}

// Awaiting the gate first makes the throw happen after a suspension, inside the test's call to
// gate.SetResult. The exception must end up in this coroutine's task and not escape from that
// call.
Task<> FailAfter(Task<> gate) {
    co_await gate;
    throw std::runtime_error("vault jammed");
}

// The await rethrows the inner task's exception at this point in the coroutine, so an ordinary
// catch block handles it.
Task<std::string> Guarded(Task<> inner) {
    try {
        co_await inner;
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "no error";
}

// With no handler, the exception moves on into this coroutine's own task.
Task<> Unguarded(Task<> inner) {
    co_await inner;
}

TEST_F(TaskTest, ExceptionsTravelThroughCoAwait) {
    TaskCompletionSource<> gate;
    Task<> failing = FailAfter(gate.GetTask());
    // Two coroutines wait for the same task, and both must receive its exception.
    Task<std::string> guarded = Guarded(failing);
    Task<> unguarded = Unguarded(failing);
    EXPECT_FALSE(failing.IsCompleted());
    gate.SetResult();
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_EQ(guarded.Result(), "caught vault jammed");
    EXPECT_TRUE(unguarded.IsFaulted());
    EXPECT_THROW(unguarded.Result(), std::runtime_error);
    EXPECT_EQ(Guarded(Task<>::CompletedTask()).Result(), "no error");
}

// Reports through the pointer when it is destroyed, which shows when a coroutine's frame lets go
// of its locals. The bool must outlive the frame.
struct Flag {
    bool* set;
    ~Flag() { *set = true; }
};

Task<> HoldsALocal(Task<> gate, bool* destroyed) {
    Flag local{destroyed};
    co_await gate;
}

TEST_F(TaskTest, FrameIsFreedAtCompletionEvenWhenNobodyHoldsTheTask) {
    TaskCompletionSource<> gate;
    bool destroyed = false;
    (void)HoldsALocal(gate.GetTask(), &destroyed);
    // The returned task is already gone, yet the suspended frame must live on until the gate
    // opens.
    EXPECT_FALSE(destroyed);
    gate.SetResult();
    EXPECT_TRUE(destroyed);

    // Locals are gone before continuations see the completion.
    TaskCompletionSource<> gate2;
    bool destroyed2 = false, seenDestroyed = false;
    // The continuation copies destroyed2 at the moment it runs, which tells whether the local was
    // destroyed before or after it.
    HoldsALocal(gate2.GetTask(), &destroyed2).Then([&](const Task<>&) { seenDestroyed = destroyed2; });
    gate2.SetResult();
    EXPECT_TRUE(seenDestroyed);
}

TEST_F(TaskTest, StateOutlivesWhicheverSideLivesLonger) {
    Task<int> kept;
    {
        TaskCompletionSource<int> producer;
        kept = producer.GetTask();
        producer.SetResult(3);
    }
    EXPECT_EQ(kept.Result(), 3);

    TaskCompletionSource<int> producer;
    {
        // The temporary task dies at the end of this statement. Its continuation belongs to the
        // shared state, so completing later still works.
        producer.GetTask().Then([](const Task<int>&) {});
    }
    EXPECT_TRUE(producer.TrySetResult(4));
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndReportsTheFirstFaultInListOrder) {
    // With nothing to wait for, the result must be complete at once, as no later completion could
    // finish it.
    EXPECT_TRUE(Engine::WhenAll({}).IsCompleted());

    TaskCompletionSource<> a, b, c;
    Task<> all = Engine::WhenAll({a.GetTask(), b.GetTask(), c.GetTask()});
    // c fails first in time, but b stands before it in the list, so b's runtime_error must be the
    // one reported. Neither exception type derives from the other, so the check below tells them
    // apart.
    c.SetException(std::make_exception_ptr(std::logic_error("c failed")));
    a.SetResult();
    // One fault doesn't end the wait: b is still open.
    EXPECT_FALSE(all.IsCompleted());
    b.SetException(std::make_exception_ptr(std::runtime_error("b failed")));
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Result(), std::runtime_error);

    TaskCompletionSource<> d;
    Task<> fine = Engine::WhenAll({Task<>::CompletedTask(), d.GetTask()});
    // The combined task completes on the other thread itself, without a Drain on this one.
    std::thread([d]() mutable { d.SetResult(); }).join();
    EXPECT_TRUE(fine.IsCompleted());
    EXPECT_FALSE(fine.IsFaulted());
}

} // namespace
