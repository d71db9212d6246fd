/*
 * Checks the life cycle that two service base classes put around their hooks, one synchronous and
 * one that finishes through callbacks. The tests drive the services through their interfaces and
 * watch hook counts, events, the initialized state and the warnings for calls made in the wrong
 * state. The fixture registers both service types, because the warnings name a service by its
 * registered name.
 */
#include "sdk/core/locator/AsyncCoreService.h"
#include "sdk/core/locator/CoreService.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "tests/testkit/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

class CountingService : public Velmora::CoreService {
public:
    int initialized = 0, deinitialized = 0;

protected:
    void OnInitialize() override { ++initialized; }
    void OnDeinitialize() override { ++deinitialized; }
};

// Keeps the completion callbacks instead of calling them, so a test decides when, with what result
// and on which thread a step ends.
class ManualAsyncService : public Velmora::AsyncCoreService {
public:
    // Empty until the hook has run, and overwritten by each later attempt.
    std::function<void(bool)> pendingInit;
    std::function<void()> pendingDeinit;

protected:
    void OnInitialize(std::function<void(bool)> onDone) override { pendingInit = std::move(onDone); }
    void OnDeinitialize(std::function<void()> onDone) override { pendingDeinit = std::move(onDone); }
};

class ServiceBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.Class<CountingService>("Velmora.Tests.CountingService");
        registry.Class<ManualAsyncService>("Velmora.Tests.ManualAsyncService");
        Velmora::Utility::ReflectionUtility::SetRegistry(&registry);
    }
    void TearDown() override { Velmora::Utility::ReflectionUtility::SetRegistry(nullptr); }

    Engine::TypeRegistry registry;
    Testkit::LogCapture log;
};

TEST_F(ServiceBaseTest, SynchronousServiceRunsEachStepOnceAndWarnsOnRepeats) {
    CountingService service;
    Velmora::ICoreService& contract = service;
    // Deinitializing first must warn without running the hook. The check further down relies on
    // this: the count there is 1 after two Deinitialize() calls.
    contract.Deinitialize();
    EXPECT_TRUE(log.Contains(
        "Cannot deinitialize service of type 'Velmora.Tests.CountingService'. It is not initialized."));
    contract.Initialize();
    contract.Initialize();
    EXPECT_TRUE(log.Contains(
        "Cannot initialize service of type 'Velmora.Tests.CountingService'. It's already initialized."));
    EXPECT_EQ(service.initialized, 1);
    EXPECT_TRUE(contract.IsInitialized());
    contract.Deinitialize();
    EXPECT_EQ(service.deinitialized, 1);
    EXPECT_FALSE(contract.IsInitialized());
}

TEST_F(ServiceBaseTest, AsynchronousServiceReportsThroughItsEvents) {
    ManualAsyncService service;
    Velmora::IAsyncCoreService& contract = service;
    std::vector<std::string> events;
    // All handlers append to one list, so the final comparison covers the order across events and
    // not just how often each was raised.
    contract.WillInitialize().Add([&] { events.push_back("will"); });
    contract.InitializationSucceeded().Add([&] { events.push_back("succeeded"); });
    contract.InitializationFailed().Add([&] { events.push_back("failed"); });
    contract.WillDeinitialize().Add([&] { events.push_back("willDeinit"); });
    contract.Deinitialized().Add([&] { events.push_back("deinitialized"); });

    contract.Initialize();
    // Stops the test here if no callback was stored, since calling an empty std::function throws.
    ASSERT_TRUE(service.pendingInit);
    EXPECT_FALSE(contract.IsInitialized());
    // A failed attempt leaves the service uninitialized and open to another Initialize(), which
    // runs the hook again and stores a fresh callback.
    service.pendingInit(false);
    EXPECT_FALSE(contract.IsInitialized());
    contract.Initialize();
    // The result may arrive from another thread.
    std::thread([&] { service.pendingInit(true); }).join();
    // join() has already returned, so whatever the callback did on the other thread is complete
    // and visible here without waiting.
    EXPECT_TRUE(contract.IsInitialized());
    contract.Initialize(); // already initialised: only the warning
    EXPECT_TRUE(log.Contains("It's already initialized."));

    contract.Deinitialize();
    EXPECT_TRUE(contract.IsInitialized()); // until the service says it has stopped
    service.pendingDeinit();
    EXPECT_FALSE(contract.IsInitialized());
    // Not initialised: the warning, and Deinitialized at once.
    contract.Deinitialize();
    EXPECT_TRUE(log.Contains(
        "Cannot deinitialize service of type 'Velmora.Tests.ManualAsyncService'. It is not initialized."));
    // The first attempt gives "will", "failed" and the second "will", "succeeded"; the third
    // Initialize() adds nothing. The real stop gives "willDeinit", "deinitialized", and the
    // repeated one just the last "deinitialized", with no "willDeinit" before it.
    EXPECT_EQ(events, (std::vector<std::string>{"will", "failed", "will", "succeeded", "willDeinit",
                                                "deinitialized", "deinitialized"}));
}

} // namespace
