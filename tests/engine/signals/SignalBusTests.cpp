/*
 * Checks how typed signals are found, ordered and cleaned up. A bus hands out one signal per
 * message type, and a test either builds its own bus or uses the current one, which follows the
 * test world. Listeners may be bound to an owner object, whose destruction ends them, and may
 * carry an order number. Most checks record calls in a local vector and compare it after Dispatch,
 * which has run the listeners by the time it returns.
 */
#include "engine/core/Component.h"
#include "engine/signals/SignalBus.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::SignalBus;
using Engine::SignalToken;

struct MoneyChanged {
    int amount;
};
struct BankOpened {};

TEST(SignalBusTest, OneSignalPerType) {
    SignalBus bus;
    EXPECT_EQ(&bus.Get<MoneyChanged>(), &bus.Get<MoneyChanged>());
    // The two signals are of different types, so their addresses can only be compared as untyped
    // pointers.
    EXPECT_NE(static_cast<void*>(&bus.Get<MoneyChanged>()), static_cast<void*>(&bus.Get<BankOpened>()));
}

// Each world has its own bus: listeners of one test world are never called by another.
TEST(SignalBusTest, EachWorldHasItsOwnBus) {
    // Declared outside the block because the listener captures it by reference and it is read
    // after worlds a and b are gone.
    std::vector<int> first;
    {
        Testkit::TestWorld a;
        SignalBus::Current().Get<MoneyChanged>().AddListener(
            [&](const MoneyChanged& m) { first.push_back(m.amount); });
        EXPECT_EQ(&SignalBus::Current(), &a.world().signals());
        // Creating b makes its bus the current one. The 2 therefore goes to a bus without
        // listeners, and only the 1 sent explicitly through a is recorded.
        Testkit::TestWorld b;
        EXPECT_NE(&SignalBus::Current(), &a.world().signals());
        SignalBus::Current().Get<MoneyChanged>().Dispatch({2});
        a.world().signals().Get<MoneyChanged>().Dispatch({1});
    }
    // With a destroyed, a listener that had leaked into the new current bus would append 3 to the
    // vector.
    Testkit::TestWorld c;
    SignalBus::Current().Get<MoneyChanged>().Dispatch({3});
    EXPECT_EQ(first, std::vector<int>{1});
}

class Wallet : public Engine::Component {
public:
    void OnMoney(const MoneyChanged& m) { received.push_back(m.amount); }
    std::vector<int> received;
};

// Listeners of a destroyed owner are skipped and dropped; the others keep running.
TEST(SignalBusTest, ListenersOfADestroyedOwnerAreDropped) {
    Testkit::TestWorld world;
    auto& signal = SignalBus::Current().Get<MoneyChanged>();
    Wallet& wallet = world.Create("wallet").AddComponent<Wallet>();
    Engine::GameObject& other = world.Create("other");
    std::vector<std::string> calls;
    signal.AddListener(&wallet, &Wallet::OnMoney);
    signal.AddListener(
        &other, [&](const MoneyChanged&) { calls.push_back("owned"); }, -1);
    signal.AddListener([&](const MoneyChanged&) { calls.push_back("free"); }, 1);
    signal.Dispatch({5});
    EXPECT_EQ(wallet.received, std::vector<int>{5});
    EXPECT_EQ(signal.ListenerCount(), 3u);

    Engine::Destroy(wallet.gameObject());
    Engine::Destroy(other);
    // Destroy is followed by a frame step so that the removal has been carried out before the next
    // dispatch; the test below uses DestroyImmediate and needs no step.
    world.StepFrames(1);
    signal.Dispatch({7});
    // The first dispatch adds "owned" (order -1) and then "free" (order 1). The second adds only
    // "free", and the listener count falls from 3 to 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"owned", "free", "free"}));
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

// A listener that destroys its own owner and another listener's owner during the dispatch.
TEST(SignalBusTest, AListenerMayDestroyOwnersDuringTheDispatch) {
    Testkit::TestWorld world;
    auto& signal = SignalBus::Current().Get<BankOpened>();
    Wallet& first = world.Create("first").AddComponent<Wallet>();
    Wallet& second = world.Create("second").AddComponent<Wallet>();
    int secondCalls = 0;
    // Both listeners have the default order, so this one runs first. By the time the second one's
    // turn comes its owner is gone, and it must be skipped even though it was registered when the
    // dispatch began.
    signal.AddListener(&first, [&](const BankOpened&) {
        Engine::DestroyImmediate(second.gameObject());
        Engine::DestroyImmediate(first.gameObject());
    });
    signal.AddListener(&second, [&](const BankOpened&) { ++secondCalls; });
    signal.Dispatch({});
    // Running the first lambda again would use references to destroyed wallets, so it has to be
    // gone after one dispatch.
    signal.Dispatch({});
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST(SignalBusTest, ListenersRunByAscendingOrderThenAddOrder) {
    SignalBus bus;
    auto& signal = bus.Get<MoneyChanged>();
    std::vector<std::string> calls;
    // The inner lambda copies name, because that parameter ends when listen returns, and refers to
    // calls, which lives as long as the test.
    auto listen = [&](const char* name, int order) {
        return signal.AddListener(
            [&calls, name](const MoneyChanged& m) { calls.push_back(name + std::to_string(m.amount)); },
            order);
    };
    listen("late", 5);
    listen("early", -1);
    listen("zeroA", 0);
    SignalToken removed = listen("gone", 0);
    listen("zeroB", 0);
    listen("lateB", 5);
    signal.RemoveListener(removed);
    signal.Dispatch({7});
    EXPECT_EQ(calls, (std::vector<std::string>{"early7", "zeroA7", "zeroB7", "late7", "lateB7"}));
}

TEST(SignalBusTest, ChangesDuringDispatchTakeEffectAfterIt) {
    SignalBus bus;
    auto& signal = bus.Get<BankOpened>();
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; it gets its value
    // below, before any dispatch reads it.
    SignalToken second;
    bool addedOnce = false;
    signal.AddListener([&](const BankOpened&) {
        calls.push_back("first");
        signal.RemoveListener(second);
        if (!addedOnce) {
            addedOnce = true;
            signal.AddListener([&](const BankOpened&) { calls.push_back("added"); }, -10);
        }
    });
    second = signal.AddListener([&](const BankOpened&) { calls.push_back("second"); });
    signal.Dispatch({});
    // The removed listener still runs in this round and the added one waits, although its order of
    // -10 would put it in front. The next round shows both changes, and there RemoveListener gets
    // a token that has already been removed.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    signal.Dispatch({});
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "first"}));
}

} // namespace
