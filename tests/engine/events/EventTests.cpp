/*
 * Pins down the contract of Event: who counts as the same subscriber, in what order handlers run,
 * and what happens when the list changes during a raise. Handlers are member functions, free
 * functions or lambdas; the first two are removed by naming them again, lambdas by the token that
 * Add returned. Handlers tied to an Engine::Object also depend on its lifetime and drop out once
 * it is destroyed. Most tests record calls in a string list or counter and compare it after a
 * raise, and the last one runs Add, Remove and Raise on several threads.
 */
#include "engine/events/Event.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::Event;
using Engine::EventToken;

// Not an engine object: called for as long as it stays subscribed.
struct Recorder {
    explicit Recorder(std::string n, std::vector<std::string>* calls) : name(std::move(n)), log(calls) {}
    void Hit(int v) { log->push_back(name + ".Hit" + std::to_string(v)); }
    void Other(int v) { log->push_back(name + ".Other" + std::to_string(v)); }
    std::string name;
    std::vector<std::string>* log;
};

// Recorder as second base, so a Derived* and its Recorder* are different addresses.
struct Padding {
    virtual ~Padding() = default;
    int pad = 0;
};
struct Derived : Padding, Recorder {
    using Recorder::Recorder;
};

// Free functions carry no state, so FreeA and FreeB write through this pointer. A test must aim it
// at a live vector before raising.
std::vector<std::string>* freeLog = nullptr;
void FreeA(int v) {
    freeLog->push_back("A" + std::to_string(v));
}
void FreeB(int v) {
    freeLog->push_back("B" + std::to_string(v));
}

TEST(EventTest, MemberHandlersAreIdentifiedByOwnerAndMethod) {
    std::vector<std::string> calls;
    Recorder a("a", &calls), b("b", &calls);
    Event<int> ev;
    ev.Add(&a, &Recorder::Hit);
    ev.Add(&b, &Recorder::Hit);
    ev.Add(&a, &Recorder::Hit); // a second copy is called a second time
    ev.Add(&a, &Recorder::Other);
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Hit1", "b.Hit1", "a.Hit1", "a.Other1"}));

    // Removing takes out only the last copy of the pair; unknown pairs are ignored.
    ev.Remove(&a, &Recorder::Hit);
    // b never subscribed Other, so this pair matches nothing and b.Hit stays.
    ev.Remove(&b, &Recorder::Other);
    calls.clear();
    ev(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Hit2", "b.Hit2", "a.Other2"}));
    // Four handlers were added and one was taken out, which leaves three.
    EXPECT_EQ(ev.Count(), 3u);

    ev.Remove(&a, &Recorder::Hit);
    ev.Remove(&a, &Recorder::Hit);
    ev.Remove(&a, &Recorder::Other);
    ev.Remove(&b, &Recorder::Hit);
    EXPECT_TRUE(ev.Empty());
}

TEST(EventTest, OwnerReachedThroughAnotherBaseIsTheSameSubscriber) {
    std::vector<std::string> calls;
    Derived d("d", &calls);
    Recorder* asRecorder = &d;
    // Guards the test itself: if both pointers had the same address, the removal below would prove
    // nothing.
    ASSERT_NE(static_cast<void*>(asRecorder), static_cast<void*>(&d));
    Event<int> ev;
    ev.Add(&d, &Recorder::Hit);
    ev.Remove(asRecorder, &Recorder::Hit);
    EXPECT_TRUE(ev.Empty());
}

TEST(EventTest, FreeFunctionsAreIdentifiedByAddress) {
    std::vector<std::string> calls;
    freeLog = &calls;
    Event<int> ev;
    ev.Add(&FreeA);
    ev.Add(&FreeB);
    ev.Add(FreeA);
    // FreeA and &FreeA give the same function pointer. The list is A, B, A and the last A goes, so
    // the raise gives A3, B3.
    ev.Remove(FreeA);
    ev.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"A3", "B3"}));
}

TEST(EventTest, LambdasAreRemovedByTheirToken) {
    int first = 0, second = 0;
    Event<> ev, other;
    EventToken t1 = ev.Add([&] { ++first; });
    EventToken t2 = ev.Add([&] { ++second; });
    EXPECT_NE(t1, t2);
    other.Remove(t1); // a token of another event removes nothing there
    ev.Remove(EventToken{});
    ev.Raise();
    ev.Remove(t1);
    // The token is already spent; using it again must not take out the second lambda.
    ev.Remove(t1);
    ev.Raise();
    EXPECT_EQ(first, 1);
    // The first lambda saw only the raise before its removal, the second saw both.
    EXPECT_EQ(second, 2);
    EXPECT_EQ(ev.Count(), 1u);
}

TEST(EventTest, RaiseWalksTheHandlersPresentWhenItBegan) {
    std::vector<std::string> calls;
    Event<> ev;
    EventToken late;
    EventToken added;
    // Captures late and added by reference, because both tokens get their values only after this
    // handler is subscribed.
    ev.Add([&] {
        calls.push_back("first");
        ev.Remove(late);
        // An empty token tests false, so the handler is subscribed on the first raise only;
        // without the check each raise would add one more.
        if (!added) added = ev.Add([&] { calls.push_back("added"); });
    });
    late = ev.Add([&] { calls.push_back("late"); });

    ev.Raise(); // "late" was removed during the raise but still runs; "added" waits
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
    calls.clear();
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, ExceptionFromAHandlerReachesTheRaiser) {
    Event<> ev;
    int after = 0;
    EventToken thrower = ev.Add([] { throw std::runtime_error("boom"); });
    ev.Add([&] { ++after; });
    EXPECT_THROW(ev.Raise(), std::runtime_error);
    // The exception leaves Raise at the first handler, so the second one is not reached until the
    // thrower is removed.
    EXPECT_EQ(after, 0);
    ev.Remove(thrower);
    ev.Raise();
    EXPECT_EQ(after, 1);
}

// An engine object: once destroyed it must never be called again.
struct Listener : Engine::Object {
    explicit Listener(int* c) : calls(c) {}
    void On() { ++*calls; }
    int* calls;
};

TEST(EventTest, DestroyedOwnersAreNeverCalledAndAreDropped) {
    int calls = 0, lambdaCalls = 0;
    Event<> ev;
    auto* member = new Listener(&calls);
    auto* lambdaOwner = new Listener(&calls);
    // Declared after the event and so destroyed before it: the event's own destructor then meets a
    // handler whose owner is gone.
    Listener survivor(&calls);
    ev.Add(member, &Listener::On);
    EventToken token = ev.Add(lambdaOwner, [&] { ++lambdaCalls; });
    EXPECT_TRUE(token);
    ev.Add(&survivor, &Listener::On);
    // Weak pointers do not keep the life tokens alive, so they expire only when nobody else holds
    // them, the event included.
    std::weak_ptr<Engine::ObjectLife> memberLife = member->LifeToken();
    std::weak_ptr<Engine::ObjectLife> lambdaLife = lambdaOwner->LifeToken();

    delete member;
    delete lambdaOwner;
    // Dead owners are left out of the count even before the next raise.
    EXPECT_EQ(ev.Count(), 1u);
    ev.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lambdaCalls, 0);
    // Dropped: the event no longer holds anything of the destroyed owners.
    EXPECT_TRUE(memberLife.expired());
    EXPECT_TRUE(lambdaLife.expired());
}

TEST(EventTest, OwnerDestroyedByAnEarlierHandlerOfTheSameRaiseIsSkipped) {
    int calls = 0;
    Event<> ev;
    auto* victim = new Listener(&calls);
    // Handlers run in the order they were added, so the victim is gone when its own turn comes.
    // The event must be raised only once here, as a second raise would delete the victim again.
    ev.Add([&] { delete victim; });
    ev.Add(victim, &Listener::On);
    ev.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ev.Count(), 1u);
}

// A button's click event whose handler destroys the button, while a dead handler is still listed:
// the raise must not touch the event after the handler ran.
TEST(EventTest, AHandlerMayDestroyTheEventsOwnerWhileDeadHandlersAreListed) {
    struct Owner {
        Event<> clicked;
    };
    int calls = 0;
    auto* owner = new Owner;
    auto* gone = new Listener(&calls);
    owner->clicked.Add(gone, &Listener::On);
    // Deleting the owner destroys the event, and with it this lambda's stored copy, while Raise is
    // still on the stack.
    owner->clicked.Add([&] { delete owner; });
    delete gone;
    owner->clicked.Raise();
    EXPECT_EQ(calls, 0);
}

TEST(EventTest, AddRemoveFromSeveralThreadsWhileRaising) {
    constexpr int kThreads = 4, kRounds = 2000, kKept = 3;
    std::atomic<int> hits{0};
    Event<int> ev;
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        while (!stop.load())
            ev.Raise(1);
    });
    std::vector<std::thread> workers;
    workers.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&] {
            std::vector<EventToken> kept;
            for (int i = 0; i < kRounds; ++i) {
                // Each of the 4 threads adds 2000 handlers, keeps the first 3 and removes the
                // others at once, so 4 * 3 = 12 must remain.
                EventToken token = ev.Add([&](int v) { hits.fetch_add(v); });
                if (i < kKept)
                    kept.push_back(token);
                else
                    ev.Remove(token);
            }
        });
    }
    for (auto& w : workers)
        w.join();
    // The raiser stops only after the workers are done, so their changes overlap with its raises.
    // It is joined before hits is reset, or a late raise could add to the final count.
    stop = true;
    raiser.join();

    EXPECT_EQ(ev.Count(), static_cast<std::size_t>(kThreads * kKept));
    hits = 0;
    ev.Raise(1);
    // One raise with the value 1 adds 1 per kept handler, so 12 also shows that none was lost or
    // called twice.
    EXPECT_EQ(hits.load(), kThreads * kKept);
}

} // namespace
