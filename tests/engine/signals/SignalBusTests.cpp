#include "engine/signals/SignalBus.h"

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
    EXPECT_NE(static_cast<void*>(&bus.Get<MoneyChanged>()), static_cast<void*>(&bus.Get<BankOpened>()));
    EXPECT_EQ(&SignalBus::Default(), &SignalBus::Default());
    EXPECT_NE(&SignalBus::Default().Get<MoneyChanged>(), &bus.Get<MoneyChanged>());
}

TEST(SignalBusTest, ListenersRunByAscendingOrderThenAddOrder) {
    SignalBus bus;
    auto& signal = bus.Get<MoneyChanged>();
    std::vector<std::string> calls;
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
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    signal.Dispatch({});
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "first"}));
}

} // namespace
