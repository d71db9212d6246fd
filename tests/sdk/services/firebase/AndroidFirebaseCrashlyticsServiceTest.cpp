/*
 * Checks that the crash reporting bridge turns each service call into one native call with the
 * right type and order. The service is started with consent denied, which must yield a single call
 * switching collection off. A table then pairs calls with the text the journal should show, and
 * the whole sequence is compared at the end.
 */
#include "sdk/services/firebase/AndroidFirebaseCrashlyticsService.h"

#include "tests/sdk/services/firebase/FirebaseFixture.h"

#include <functional>
#include <stdexcept>

namespace FirebaseTests {
namespace {

using Platform::Plugins::CrashReportingPlugin;
using Velmora::Firebase::IFirebaseCrashlyticsService;

class AndroidFirebaseCrashlyticsServiceTest : public FirebaseFixture {};

TEST_F(AndroidFirebaseCrashlyticsServiceTest, PassesEveryCallThroughInOrder) {
    // Must be set before Start, where the service derives its first collection setting from it:
    // Denied gives false.
    FakeConsentService::analyticsAtStart = ConsentStatus::Denied;
    ASSERT_TRUE(Start());
    EXPECT_EQ(Calls(CrashReportingPlugin::ClassPath),
              (std::vector<std::string>{"setCrashlyticsCollectionEnabled(false)"}));
    // Drops the call made at start, so the final comparison sees just those from the table.
    natives.journal().Clear();

    using Call = std::function<void(IFirebaseCrashlyticsService&)>;
    // The "gold" row passes a plain literal: C++ prefers converting a pointer to bool over
    // building a std::string, so it needs an overload that keeps it text.
    const std::vector<std::pair<Call, std::string>> calls = {
        {[](auto& s) { s.SetCustomKey("level", int32_t{3}); }, R"(setCustomKey("level", 3))"},
        {[](auto& s) { s.SetCustomKey("ratio", 1.5f); }, R"(setCustomKey("ratio", 1.5F))"},
        {[](auto& s) { s.SetCustomKey("vip", true); }, R"(setCustomKey("vip", true))"},
        {[](auto& s) { s.SetCustomKey("bank", std::string("Downtown")); },
         R"(setCustomKey("bank", "Downtown"))"},
        {[](auto& s) { s.SetCustomKey("skin", "gold"); }, R"(setCustomKey("skin", "gold"))"},
        {[](auto& s) { s.LogMessage("opened shop"); }, R"(logMessage("opened shop"))"},
        {[](auto& s) { s.SetUserId("user-7"); }, R"(setUserId("user-7"))"},
        {[](auto& s) { s.LogException(std::runtime_error("boom")); },
         R"(logException("std::runtime_error: boom"))"},
        {[](auto& s) { s.SetCrashlyticsCollectionEnabled(true); }, "setCrashlyticsCollectionEnabled(true)"},
    };
    auto service = Service<IFirebaseCrashlyticsService>();
    std::vector<std::string> expected;
    for (const auto& [call, native] : calls) {
        call(*service);
        expected.push_back(native);
    }
    EXPECT_EQ(Calls(CrashReportingPlugin::ClassPath), expected);
}

} // namespace
} // namespace FirebaseTests
