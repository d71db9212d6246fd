/*
 * Checks when coroutines hosted by components run, wait and end. Helper routines and test lambdas
 * append words to a shared journal or count ticks; a test starts them through a component, steps a
 * test world frame by frame and compares the result with exact values. Starting a routine runs its
 * body at once up to its first unfinished wait, so expected counts include one step made before
 * any frame. Later tests apply the same scheme to delayed calls, handles and awaited tasks, where
 * the frame and thread of the resume matter as well.
 */
#include "engine/core/Routine.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/threads/TaskCompletionSource.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

// Kept at file scope because free routines, component hooks and lambdas without captures write to
// it. Most checks compare the whole vector, so one stray entry fails them, and loops that compare
// it per case clear it per case.
std::vector<std::string> journal;

class Host : public Component {
public:
    // Off by default: an entry per frame would upset the tests that compare the journal without
    // expecting it.
    bool logLateUpdate = false;
    void LateUpdate() override {
        if (logLateUpdate) journal.push_back("LateUpdate");
    }
};

Routine Scaled(float s) {
    co_await WaitForSeconds(s);
    journal.push_back("scaled");
}
Routine Real(float s) {
    co_await WaitForSecondsRealtime(s);
    journal.push_back("real");
}
// Logs before the wait too, so a test can tell the part that runs inside StartCoroutine from the
// part that runs at the end of the frame.
Routine EndOfFrame() {
    journal.push_back("eof-begin");
    co_await WaitForEndOfFrame();
    journal.push_back("eof");
}
Routine Child() {
    journal.push_back("child-begin");
    co_await NextFrame();
    journal.push_back("child-end");
}
// Awaiting the Routine from Child starts it within the parent's own run; the parent goes on only
// when the child's body has ended.
Routine Parent() {
    journal.push_back("parent-begin");
    co_await Child();
    journal.push_back("parent-end");
}
// Ticks once when started and once per resume, so n frames give n + 1. The counter is held by
// reference and must stay alive as long as the routine can be resumed.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Testkit::TestWorld tw;
    // Built from tw, so tw must stay declared above it: members are initialised in declaration
    // order.
    Host& host = tw.Create("host").AddComponent<Host>();
};

TEST_F(RoutineTest, ScaledWaitsHoldUnderTimeScaleZeroWhileRealWaitsRun) {
    host.StartCoroutine(Scaled(0.5f));
    host.StartCoroutine(Real(0.5f));
    // At scale 0 the scaled clock stands still, so after RunFor(1) only the 0.5 s realtime wait is
    // due. Back at scale 1, a run of 0.6 s covers the 0.5 s the scaled wait still needs, with 0.1
    // s to spare.
    Time::SetTimeScale(0);
    tw.RunFor(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    tw.RunFor(0.6);
    EXPECT_EQ(journal, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
    host.logLateUpdate = true;
    tw.StepFrames(1);
    // Drops the "LateUpdate" logged by the frame just stepped, which would otherwise lead the
    // exact comparison below.
    journal.clear();
    host.StartCoroutine(EndOfFrame());
    tw.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"eof-begin", "LateUpdate", "eof"}));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndResumesTheParentWhenItEnds) {
    host.logLateUpdate = true;
    tw.StepFrames(1);
    journal.clear();
    // No frame is stepped before the first check: both "begin" entries come from this call, which
    // runs through the parent into the child and returns at the child's NextFrame.
    host.StartCoroutine(Parent());
    EXPECT_EQ(journal, (std::vector<std::string>{"parent-begin", "child-begin"}));
    // Frame waits resume after Update, before LateUpdate.
    tw.StepFrames(1);
    // The child's end and the parent's continuation fall in one routine pass. If the parent needed
    // a further frame, "parent-end" would be missing here.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end",
                                                 "LateUpdate"}));
}

TEST_F(RoutineTest, StopsByHandleOnDeactivationAndOnDestroy) {
    int a = 0, b = 0, c = 0;
    Coroutine ha = host.StartCoroutine(Forever(a));
    GameObject& other = tw.Create("other");
    Host& h2 = other.AddComponent<Host>();
    h2.StartCoroutine(Forever(b));
    GameObject& third = tw.Create("third");
    third.AddComponent<Host>().StartCoroutine(Forever(c));
    // Each counter stands at 3 now: one tick at the start and one for each of the two frames.
    tw.StepFrames(2);
    EXPECT_EQ(a, 3);

    host.StopCoroutine(ha);
    other.SetActive(false);
    // Destroy is deferred to the end of the next frame, so the third routine gets one more tick, 3
    // + 1 = 4, while the stopped and the deactivated ones stay at 3.
    Destroy(third);
    tw.StepFrames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4) << "a destroyed object lives until its frame ends";
    other.SetActive(true);
    tw.StepFrames(2);
    EXPECT_EQ(b, 3) << "a deactivated object's routines do not come back";
    EXPECT_EQ(tw.world().RunningRoutineCount(), 0u);
}

// Hiding a parent stops the routines of its whole subtree at once, also among many finished ones of
// the same object; routines elsewhere, and another component's on a kept object, run on.
TEST_F(RoutineTest, HidingAParentStopsItsSubtreeRoutinesAtOnceAndNoOthers) {
    GameObject& parent = tw.Create("parent");
    GameObject& child = tw.Create("child");
    child.transform().SetParent(&parent.transform());
    Host& onParent = parent.AddComponent<Host>();
    Host& onChild = child.AddComponent<Host>();
    // A second Host on the same object as host, to show that StopAllCoroutines works per component
    // and not per object.
    Host& second = host.gameObject().AddComponent<Host>();
    // Leaves twenty finished delayed calls behind on the parent, so the live routine started next
    // has to be found among them.
    for (int i = 0; i < 20; ++i) {
        onParent.Invoke([] {}, 0.f);
        tw.StepFrames(1);
    }
    int p = 0, c = 0, kept = 0, other = 0;
    Coroutine hp = onParent.StartCoroutine(Forever(p));
    Coroutine hc = onChild.StartCoroutine(Forever(c));
    Coroutine hk = host.StartCoroutine(Forever(kept));
    Coroutine ho = second.StartCoroutine(Forever(other));
    tw.StepFrames(1);

    // The handles are checked before another frame is stepped, since the stop must take effect
    // inside SetActive itself.
    parent.SetActive(false);
    EXPECT_FALSE(tw.world().IsRoutineRunning(hp));
    EXPECT_FALSE(tw.world().IsRoutineRunning(hc)) << "the child's routine stops with its parent";
    EXPECT_TRUE(tw.world().IsRoutineRunning(hk));
    second.StopAllCoroutines();
    EXPECT_FALSE(tw.world().IsRoutineRunning(ho));
    EXPECT_TRUE(tw.world().IsRoutineRunning(hk)) << "another component's routines are not its own";

    tw.StepFrames(2);
    parent.SetActive(true);
    tw.StepFrames(2);
    // The three stopped routines have one tick from the start and one from the single frame before
    // the stop. The kept one has 1 + 1 + 2 + 2 = 6, and is the one routine still counted as
    // running.
    EXPECT_EQ(p, 2);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(kept, 6);
    EXPECT_EQ(tw.world().RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, InactiveHostRefusesToStartAndInvokeCanBeCancelled) {
    int calls = 0;
    // The two calls add 1 and 10, so the sum tells which ran: 10 means the second alone, 1 the
    // cancelled one alone, 11 both.
    Coroutine h = host.Invoke([&] { ++calls; }, 0.1f);
    host.Invoke([&] { calls += 10; }, 0.1f);
    host.CancelInvoke(h);
    tw.RunFor(0.2);
    EXPECT_EQ(calls, 10);

    host.gameObject().SetActive(false);
    int n = 0;
    // A refused start gives a handle that tests false, and the body does not run even to its first
    // wait, so n stays 0.
    EXPECT_FALSE(host.StartCoroutine(Forever(n)));
    EXPECT_EQ(n, 0);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrameAndExceptionsEndOnlyThatRoutine) {
    bool flag = false;
    // A lambda coroutine reaches its captures through the closure object, not through a copy in
    // its own frame. The closure therefore has to be a named local that outlives the routine; a
    // temporary would leave it reading a dead object.
    auto waiter = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        journal.push_back("until");
    };
    auto thrower = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad routine");
    };
    host.StartCoroutine(waiter());
    host.StartCoroutine(thrower());
    // The thrower fails on its first resume, within these three frames. The exception must neither
    // leave StepFrames nor keep the waiter from seeing the flag in the fourth frame.
    tw.StepFrames(3);
    flag = true;
    tw.StepFrames(1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "until"), journal.end());
}

// A wait condition may end its own routine or its host; it may also throw anything.
TEST_F(RoutineTest, WaitConditionThatEndsItsOwnRoutine) {
    enum class Does { StopAll, DestroyHost, ThrowNonStd };
    for (Does does : {Does::StopAll, Does::DestroyHost, Does::ThrowNonStd}) {
        SCOPED_TRACE(static_cast<int>(does));
        Testkit::LogCapture log;
        journal.clear();
        Host& h = tw.Create("waiter").AddComponent<Host>();
        // Runs inside the scheduler's own check of the wait. In the first two cases it still
        // returns true after ending the routine, and that answer must not resume it.
        auto condition = [&h, does]() -> bool {
            if (does == Does::StopAll) h.StopAllCoroutines();
            if (does == Does::DestroyHost) DestroyImmediate(h.gameObject());
            if (does == Does::ThrowNonStd) throw 7;
            return true;
        };
        // Holds the condition by reference; both live in the loop body until the frames below have
        // run.
        auto waiter = [&condition]() -> Routine {
            co_await WaitUntil(condition);
            journal.push_back("resumed");
        };
        h.StartCoroutine(waiter());
        EXPECT_NO_THROW(tw.StepFrames(2));
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(tw.world().RunningRoutineCount(), 0u);
        if (does == Does::ThrowNonStd) {
            EXPECT_TRUE(log.Contains("wait condition"));
        }
        // After DestroyImmediate the reference h is dangling, so the host is destroyed here only
        // in the cases that left it alive. The frame that follows carries the deferred destroy
        // out.
        if (does != Does::DestroyHost) Destroy(h.gameObject());
        tw.StepFrames(1);
    }
}

// A routine that stops itself, all routines of its host, or destroys its host: the code up to its
// next wait still runs, and it is never resumed again.
TEST_F(RoutineTest, RoutineEndingItself) {
    enum class Does { StopOwnHandle, StopAll, DestroyHostNow, DestroyHostAtFrameEnd };
    for (Does does :
         {Does::StopOwnHandle, Does::StopAll, Does::DestroyHostNow, Does::DestroyHostAtFrameEnd}) {
        SCOPED_TRACE(static_cast<int>(does));
        journal.clear();
        Host& h = tw.Create("self").AddComponent<Host>();
        int siblingTicks = 0;
        h.StartCoroutine(Forever(siblingTicks));
        // Captured by reference because the handle exists only once StartCoroutine has returned.
        // The body waits a frame first, so the assignment has been made by the time
        // StopCoroutine(self) reads it.
        Coroutine self;
        auto body = [&h, &self, does]() -> Routine {
            co_await NextFrame();
            switch (does) {
            case Does::StopOwnHandle:
                h.StopCoroutine(self);
                break;
            case Does::StopAll:
                h.StopAllCoroutines();
                break;
            case Does::DestroyHostNow:
                DestroyImmediate(h.gameObject());
                break;
            case Does::DestroyHostAtFrameEnd:
                Destroy(h.gameObject());
                break;
            }
            journal.push_back("after-stop");
            co_await NextFrame();
            journal.push_back("resumed");
        };
        self = h.StartCoroutine(body());
        tw.StepFrames(1);
        // Read after the frame in which the stop happened, so the check does not depend on whether
        // the sibling ticked before or after the stop in that frame.
        int ticksAtStop = siblingTicks;
        tw.StepFrames(3);
        EXPECT_EQ(journal, (std::vector<std::string>{"after-stop"}));
        // Stopping one handle leaves the sibling running: three more frames, three more ticks. It
        // is then ended through its host, so the final count of 0 holds for all four cases.
        if (does == Does::StopOwnHandle) {
            EXPECT_EQ(siblingTicks, ticksAtStop + 3) << "the other routine goes on";
            EXPECT_EQ(tw.world().RunningRoutineCount(), 1u);
            Destroy(h.gameObject());
            tw.StepFrames(1);
        } else {
            EXPECT_EQ(siblingTicks, ticksAtStop) << "the host's other routine stopped too";
        }
        EXPECT_EQ(tw.world().RunningRoutineCount(), 0u);
    }
}

// A frame wait resumes on the next frame, once per frame, wherever the routine was started.
TEST_F(RoutineTest, FrameWaitsResumeOncePerLaterFrame) {
    struct Starter : Component {
        std::string when;
        std::function<void(Component&)> start;
        bool done = false;
        // Each hook passes its own name, and the first one that matches starts the routine. The
        // done flag is needed because the update hooks come round again every frame.
        void Kick(const char* hook) {
            if (done || when != hook) return;
            done = true;
            start(*this);
        }
        void Start() override { Kick("Start"); }
        void Update() override { Kick("Update"); }
        void LateUpdate() override { Kick("LateUpdate"); }
        void FixedUpdate() override { Kick("FixedUpdate"); }
    };
    // Notes the frame number before each of its four waits and once after the last, five entries
    // in all.
    auto track = [](std::vector<int64_t>& frames, bool zeroSeconds) -> Routine {
        for (int i = 0; i < 4; ++i) {
            frames.push_back(Time::frameCount());
            co_await (zeroSeconds ? WaitForSeconds(0) : NextFrame());
        }
        frames.push_back(Time::frameCount());
    };
    // Moves to the end-of-frame phase before awaiting track, so the first frame number is noted
    // there and the next wait has to lead into the following frame.
    auto fromEndOfFrame = [track](std::vector<int64_t>& frames, bool zeroSeconds) -> Routine {
        co_await WaitForEndOfFrame();
        co_await track(frames, zeroSeconds);
    };
    // Five starting points, two kinds of wait and two scales make 20 combinations; the two with
    // FixedUpdate at scale 0 are skipped, leaving 18.
    for (const char* when : {"Start", "Update", "LateUpdate", "FixedUpdate", "EndOfFrame"})
        for (bool zeroSeconds : {false, true})
            for (float scale : {1.f, 0.f}) {
                if (scale == 0 && std::string(when) == "FixedUpdate") continue; // no fixed steps at scale 0
                SCOPED_TRACE(std::string(when) + (zeroSeconds ? " WaitForSeconds(0)" : " NextFrame") +
                             " scale " + std::to_string(scale));
                Time::SetTimeScale(scale);
                std::vector<int64_t> frames;
                GameObject& go = tw.Create("starter");
                auto& s = go.AddComponent<Starter>();
                // "EndOfFrame" is no component hook: that case starts in Update and reaches the
                // phase through fromEndOfFrame.
                s.when = std::string(when) == "EndOfFrame" ? "Update" : when;
                s.start = [&](Component& c) {
                    if (std::string(when) == "EndOfFrame")
                        c.StartCoroutine(fromEndOfFrame(frames, zeroSeconds));
                    else
                        c.StartCoroutine(track(frames, zeroSeconds));
                };
                // Five numbers need five frames; the other three are slack for a start that comes
                // later than the first frame.
                tw.StepFrames(8);
                ASSERT_EQ(frames.size(), 5u);
                // Neighbours must differ by exactly 1, as in 3, 4, 5, 6, 7. A repeated number
                // would mean two resumes in one frame, a gap a missed frame.
                for (size_t i = 1; i < frames.size(); ++i)
                    EXPECT_EQ(frames[i], frames[i - 1] + 1) << i;
                Destroy(go);
                tw.StepFrames(1);
                Time::SetTimeScale(1);
            }
}

// Long frames are clamped on the scaled clock; fixed steps follow the scaled clock only.
TEST(RoutineClock, FixedStepsFollowTheClampedScaledClock) {
    Testkit::TestWorld tw(1.f); // one virtual second per frame
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto& c = tw.Create("c").AddComponent<Counter>();
    tw.StepFrames(3);
    // Three frames of 1 s each add only 1.0 s of scaled time, so the clamp lets a third of a
    // second through per frame. With 50 fixed steps in that second, a step is 0.02 s.
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);
    EXPECT_EQ(c.fixed, 50);
    Time::SetTimeScale(0);
    tw.StepFrames(3);
    EXPECT_EQ(c.fixed, 50);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);
    // The unscaled clock is neither clamped nor scaled: six frames of 1 s give 6.0, while scaled
    // time and the fixed count stay where they were.
    EXPECT_NEAR(Time::unscaledTime(), 6.0, 1e-5);
    EXPECT_EQ(Time::deltaTime(), 0.f);
}

TEST_F(RoutineTest, FinishedDelayedCallsAreForgotten) {
    int calls = 0;
    for (int i = 0; i < 50; ++i) {
        host.Invoke([&] { ++calls; }, 0.f);
        tw.StepFrames(2);
    }
    EXPECT_EQ(calls, 50);
    // Fifty calls have run and none is still counted, so a finished call does not pile up on a
    // long-lived host.
    EXPECT_EQ(tw.world().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RealtimeDelayedCallsRunAtTimeScaleZeroAndCancelLikeInvoke) {
    Time::SetTimeScale(0);
    std::vector<std::string> calls;
    host.Invoke([&] { calls.push_back("scaled"); }, 0.5f);
    host.InvokeRealtime([&] { calls.push_back("real"); }, 0.5f);
    Coroutine cancelled = host.InvokeRealtime([&] { calls.push_back("cancelled"); }, 0.5f);
    host.CancelInvoke(cancelled);
    // After 0.4 s nothing is due; after 0.6 s the realtime call is. The scaled one still waits for
    // its full 0.5 s, and the cancelled one never arrives.
    tw.RunFor(0.4);
    EXPECT_TRUE(calls.empty());
    tw.RunFor(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"real"});

    host.InvokeRealtime([&] { calls.push_back("all"); }, 0.1f);
    int ticks = 0;
    host.StartCoroutine(Forever(ticks));
    host.CancelInvoke(); // every delayed call, the scaled one too, but no routine
    Time::SetTimeScale(1);
    // One second at scale 1 would be enough for both the scaled call (0.5 s) and the "all" call
    // (0.1 s), so their absence comes from CancelInvoke alone.
    tw.RunFor(1);
    EXPECT_EQ(calls, std::vector<std::string>{"real"});
    EXPECT_GT(ticks, 10);
}

// A handle names one routine: once that routine is gone, a later routine reusing its place is not
// reached through it.
TEST_F(RoutineTest, AStaleHandleReachesNoLaterRoutine) {
    int first = 0, second = 0;
    Coroutine old = host.StartCoroutine(Forever(first));
    host.StopCoroutine(old);
    tw.StepFrames(1);
    Coroutine now = host.StartCoroutine(Forever(second));
    EXPECT_NE(now, old);
    // Stopping through the old handle a second time must do nothing, even if the new routine took
    // over its place.
    host.StopCoroutine(old);
    EXPECT_FALSE(tw.world().IsRoutineRunning(old));
    EXPECT_TRUE(tw.world().IsRoutineRunning(now));
    tw.StepFrames(2);
    EXPECT_EQ(second, 3);
}

// A routine may await a task only through the scheduler; other awaitables do not compile.
template <class A>
concept AwaitableInRoutine = requires(Routine::promise_type& p, A a) { p.await_transform(std::move(a)); };
// Once a promise type declares await_transform, each co_await operand in the body passes through
// it, so a type it does not accept cannot be awaited. The standard suspend types are awaitable in
// themselves and still rejected, and this is settled at compile time.
static_assert(AwaitableInRoutine<Task<int>> && AwaitableInRoutine<Task<>> && AwaitableInRoutine<Routine>);
static_assert(!AwaitableInRoutine<std::suspend_always> && !AwaitableInRoutine<std::suspend_never>);

class Completer : public Component {
public:
    TaskCompletionSource<int>* source = nullptr;
    void Update() override {
        if (source) source->SetResult(7);
        // Cleared after the first result, so later frames neither complete the task twice nor
        // touch a source that belongs to the test.
        source = nullptr;
    }
};

TEST_F(RoutineTest, AnAwaitedTaskResumesTheRoutineOnTheMainThreadInTheFrameAfterItCompletes) {
    const auto mainThread = std::this_thread::get_id();
    // The task is a by-value parameter and so lives in the coroutine's frame, while mainThread is
    // reached through the closure, which stays alive in the test body.
    auto awaiting = [&](Task<int> task) -> Routine {
        int value = co_await task;
        journal.push_back("got " + std::to_string(value) + " in frame " + std::to_string(Time::frameCount()) +
                          (std::this_thread::get_id() == mainThread ? " on main" : " elsewhere"));
    };
    tw.StepFrames(1);

    // Completed inside a hook of frame 2: not from inside SetResult, not later in that frame.
    TaskCompletionSource<int> inUpdate;
    host.StartCoroutine(awaiting(inUpdate.GetTask()));
    tw.Create("completer").AddComponent<Completer>().source = &inUpdate;
    tw.StepFrames(1);
    EXPECT_TRUE(journal.empty());
    tw.StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"got 7 in frame 3 on main"});

    // Completed on a worker between frames: the next frame's routine pass, on the main thread.
    journal.clear();
    TaskCompletionSource<int> onWorker;
    host.StartCoroutine(awaiting(onWorker.GetTask()));
    tw.StepFrames(1);
    // The join puts SetResult before the check that follows. The journal is still empty then, so
    // the worker did not run the routine itself; frame 5 does.
    std::thread([&] { onWorker.SetResult(9); }).join();
    EXPECT_TRUE(journal.empty());
    tw.StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"got 9 in frame 5 on main"});

    // Already complete: no wait at all.
    journal.clear();
    // StartCoroutine runs straight through the await, so the entry is there without a step and
    // still carries frame 5.
    host.StartCoroutine(awaiting(Task<int>::FromResult(1)));
    EXPECT_EQ(journal, std::vector<std::string>{"got 1 in frame 5 on main"});
}

TEST_F(RoutineTest, ARoutineStoppedOrLeftWithoutHostWhileItAwaitsATaskIsNeverResumed) {
    enum class Ends { StopHandle, StopAll, Deactivate, DestroyHost };
    for (Ends ends : {Ends::StopHandle, Ends::StopAll, Ends::Deactivate, Ends::DestroyHost}) {
        SCOPED_TRACE(static_cast<int>(ends));
        journal.clear();
        Host& h = tw.Create("awaiter").AddComponent<Host>();
        TaskCompletionSource<> source;
        auto awaiting = [](Task<> task) -> Routine {
            co_await task;
            journal.push_back("resumed");
        };
        Coroutine handle = h.StartCoroutine(awaiting(source.GetTask()));
        // Gives the routine a frame of waiting on the pending task before it is ended.
        tw.StepFrames(1);
        switch (ends) {
        case Ends::StopHandle:
            h.StopCoroutine(handle);
            break;
        case Ends::StopAll:
            h.StopAllCoroutines();
            break;
        case Ends::Deactivate:
            h.gameObject().SetActive(false);
            break;
        case Ends::DestroyHost:
            DestroyImmediate(h.gameObject());
            break;
        }
        // The task completes only after its waiter has been ended. The two frames that follow
        // would show a resume still queued for it.
        source.SetResult();
        tw.StepFrames(2);
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(tw.world().RunningRoutineCount(), 0u);
        if (ends != Ends::DestroyHost) Destroy(h.gameObject());
        tw.StepFrames(1);
    }
}

TEST_F(RoutineTest, AFaultedTaskThrowsInsideTheRoutine) {
    TaskCompletionSource<int> source;
    auto awaiting = [](Task<int> task) -> Routine {
        // The stored exception is rethrown at the co_await, inside the routine, so an ordinary try
        // block around the await catches it and the routine ends normally.
        try {
            (void)co_await task;
        } catch (const std::runtime_error& e) {
            journal.push_back(e.what());
        }
    };
    host.StartCoroutine(awaiting(source.GetTask()));
    source.SetException(std::make_exception_ptr(std::runtime_error("no reply")));
    tw.StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"no reply"});
}

} // namespace
