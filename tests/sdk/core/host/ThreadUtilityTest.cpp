#include "sdk/core/host/ThreadUtility.h"

#include "engine/threads/TaskCompletionSource.h"
#include "tests/sdk/core/logging/PlainLog.h"
#include "tests/testkit/LogCapture.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Velmora::Utility::ThreadUtility;

class ThreadUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { ThreadUtility::ResetForTests(); }
    void TearDown() override { ThreadUtility::ResetForTests(); }

    SdkCoreTests::PlainLog plain;
    Testkit::LogCapture log;
};

TEST_F(ThreadUtilityTest, CallbacksFromTwoThreadsRunOnceEachInQueueOrder) {
    std::vector<std::string> ran;
    // Before the main thread is known, even the main thread's callbacks wait for the dispatcher.
    ThreadUtility::ExecuteOnMainThread([&] { ran.push_back("early"); });
    EXPECT_TRUE(ran.empty());

    ThreadUtility::SetMainThreadId();
    ThreadUtility::ExecuteOnMainThread([&] { ran.push_back("at once"); });
    EXPECT_EQ(ran, std::vector<std::string>{"at once"});
    EXPECT_TRUE(log.Contains("The main-thread dispatcher has never been called"));

    constexpr int kPerThread = 200;
    auto post = [&](char who) {
        for (int i = 0; i < kPerThread; ++i) {
            if (who == 'a' && i == 50)
                ThreadUtility::ExecuteOnMainThread([] { throw std::runtime_error("one bad"); });
            ThreadUtility::ExecuteOnMainThread(
                [&ran, who, i] { ran.push_back(std::string(1, who) + std::to_string(i)); });
        }
    };
    std::thread a(post, 'a');
    std::thread b(post, 'b');
    a.join();
    b.join();
    ran.clear();
    ThreadUtility::InvokeAwaitingCallbacks();

    ASSERT_EQ(ran.size(), 1u + 2 * kPerThread); // the failing one cost nothing else
    EXPECT_EQ(ran[0], "early");
    std::map<char, int> next{{'a', 0}, {'b', 0}};
    for (size_t i = 1; i < ran.size(); ++i) {
        char who = ran[i][0];
        EXPECT_EQ(std::stoi(ran[i].substr(1)), next[who]++) << "thread " << who << " out of order";
    }
    EXPECT_TRUE(log.Contains("one bad"));
    EXPECT_TRUE(ThreadUtility::WasDispatched());

    ran.clear();
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_TRUE(ran.empty());
}

TEST_F(ThreadUtilityTest, WorkerJobsLogTheirOutcomeAndStillCallBack) {
    ThreadUtility::SetMainThreadId();
    std::string threadName;
    bool callbackOnMain = true;
    auto failing = ThreadUtility::RunMethodInThread(
        "ALongMethodNameForTheJob",
        [&] {
            char name[32] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            threadName = name;
            throw std::runtime_error("broke");
        },
        [&] { callbackOnMain = ThreadUtility::IsMainThread(); });
    failing->Join();
    EXPECT_EQ(threadName, "ALongMethodName"); // cut to the platform's 15 characters
    EXPECT_FALSE(callbackOnMain);
    EXPECT_TRUE(log.Contains("[Thread / ALongMethodNameForTheJob] Started"));
    EXPECT_TRUE(log.Contains("Exception while executing thread:\nstd::runtime_error: broke"));
    EXPECT_TRUE(log.Contains("[Thread / ALongMethodNameForTheJob] Result: Unexpected error"));

    log.Clear();
    bool called = false;
    ThreadUtility::RunMethodInThread("Missing", nullptr, [&] { called = true; })->Join();
    EXPECT_FALSE(called);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Target method passed to the thread is null"});

    // An asynchronous job's thread waits for its task; a cancelled task is no error.
    log.Clear();
    Engine::TaskCompletionSource<void> source;
    bool asyncCalled = false;
    auto job = ThreadUtility::RunMethodInThreadAsync(
        "Waiting", [&] { return source.GetTask(); }, [&] { asyncCalled = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(job->IsFinished());
    source.SetException(std::make_exception_ptr(Velmora::Utility::TaskCanceledException()));
    job->Join();
    EXPECT_TRUE(asyncCalled);
    EXPECT_TRUE(log.Contains("[Thread / Waiting] Result: Async task cancelled."));
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error), 0);

    ThreadUtility::JoinWorkerThreads();
}

TEST_F(ThreadUtilityTest, AFailingCallbackIsLoggedAndEndsOnlyItsJob) {
    // Plain and asynchronous jobs, each with a callback that throws on the job's thread.
    auto plainJob = ThreadUtility::RunMethodInThread(
        "PlainJob", [] {}, [] { throw std::runtime_error("plain callback broke"); });
    auto asyncJob = ThreadUtility::RunMethodInThreadAsync(
        "AsyncJob", [] { return Engine::Task<>::CompletedTask(); }, [] { throw 7; });
    plainJob->Join();
    asyncJob->Join();
    EXPECT_TRUE(plainJob->IsFinished());
    EXPECT_TRUE(asyncJob->IsFinished());
    EXPECT_TRUE(log.Contains("[Thread / PlainJob] Result: Success"));
    EXPECT_TRUE(log.Contains("std::runtime_error: plain callback broke"));
    EXPECT_TRUE(log.Contains("[Thread / AsyncJob] Result: Success"));
    EXPECT_TRUE(log.Contains("Exception in the callback of thread AsyncJob:\nunknown exception"));
}

// A job that never ends gets a grace period and is then left behind with a warning; the finished
// ones are joined. At process exit this is what lets quit end the process.
TEST_F(ThreadUtilityTest, JobsStillRunningAfterTheGracePeriodAreLeftBehind) {
    auto quick = ThreadUtility::RunMethodInThread("Quick", [] {});
    auto forever = std::make_shared<std::promise<void>>();
    auto stuck =
        ThreadUtility::RunMethodInThread("Stuck", [wait = forever->get_future().share()] { wait.wait(); });
    EXPECT_EQ(ThreadUtility::JoinWorkerThreads(std::chrono::milliseconds(50)), 1u);
    EXPECT_TRUE(quick->IsFinished());
    EXPECT_FALSE(stuck->IsFinished());
    EXPECT_TRUE(log.Contains("[Thread / Stuck] still running after the grace period; it is left behind"));
    forever->set_value();
    for (int i = 0; i < 400 && !stuck->IsFinished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(stuck->IsFinished());
}

// The process exits although a job waits for ever.
TEST(ThreadUtilityExitTest, ExitEndsTheProcessWhileAJobWaitsForEver) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ThreadUtility::RunMethodInThread("Forever", [] {
            std::promise<void> never;
            never.get_future().wait();
        });
        std::exit(0);
    }
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 1000 && ended == 0; ++i) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_EQ(ended, child) << "the process did not end within 20 s";
    EXPECT_TRUE(WIFEXITED(status));
}

} // namespace
