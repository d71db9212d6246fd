/*
 * Tests a notification service that keeps its channels and notifications in a settings store and
 * decides delivery by comparing fire times with a clock passed to it. No test waits: each moves
 * the fixture's time point and asks for the status again. Instances made by the fixture share one
 * store and one clock, which is how a later session is imitated. A channel has to be registered
 * before a notification is sent on it.
 */
#include "engine/store/MemorySettingsStore.h"
#include "platform/device/StoredLocalNotifications.h"
#include "tests/testkit/LogCapture.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace Platform;
using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;
using S = NotificationStatus;

constexpr const char* kChannel = "channel_id";

class LocalNotificationsTest : public ::testing::Test {
protected:
    // The clock is a lambda that reads the fixture's time point at each call, so changing it moves
    // time for services that already exist. It captures the fixture, so no service may outlive it.
    std::unique_ptr<StoredLocalNotifications> MakeService() {
        return std::make_unique<StoredLocalNotifications>(store, [this] { return now; });
    }
    // The fire time is fixed when this is called, counted from the current test time. A reminder
    // built after the clock has moved therefore fires later than one built before with the same
    // delay.
    LocalNotification Reminder(std::string title, Clock::duration in) {
        return LocalNotification{std::move(title), "Come back", "icon_small", "icon_large", now + in};
    }
    void RegisterChannel() {
        // A failed ASSERT here leaves only this helper, not the calling test, which then fails at
        // its first send.
        ASSERT_TRUE(service->RegisterNotificationChannel(
            {kChannel, "Default Channel", NotificationImportance::Default, "Generic notifications"}));
    }

    std::shared_ptr<Engine::MemorySettingsStore> store = std::make_shared<Engine::MemorySettingsStore>();
    // Whole seconds past the epoch, so stored milliseconds give back the same time points.
    Clock::time_point now = Clock::time_point(std::chrono::seconds(1'700'000'000));
    // Declared after the store because members are initialized in order and MakeService uses the
    // store.
    std::unique_ptr<StoredLocalNotifications> service = MakeService();
};

TEST_F(LocalNotificationsTest, AScheduledNotificationIsDeliveredOnceTheWallClockReachesItsFireTime) {
    RegisterChannel();
    EXPECT_EQ(service->CheckScheduledNotificationStatus(1), S::Unknown);
    ASSERT_TRUE(service->SendNotification(Reminder("Bank", 24h), 1, kChannel));
    ASSERT_TRUE(service->SendNotification(Reminder("Vault", 48h), 2, kChannel));

    // Advances add up from the start: 0h, one second before 24h, exactly 24h, 48h, then back to
    // 24h before the start. The third row shows that a notification counts as delivered at its
    // fire time, not only after it.
    const struct {
        Clock::duration advance;
        S first, second;
    } steps[] = {
        {0h, S::Scheduled, S::Scheduled},
        {24h - 1s, S::Scheduled, S::Scheduled},
        {1s, S::Delivered, S::Scheduled},
        {24h, S::Delivered, S::Delivered},
        // A clock set back does not undo a delivery.
        {-72h, S::Delivered, S::Delivered},
    };
    for (const auto& step : steps) {
        now += step.advance;
        EXPECT_EQ(service->CheckScheduledNotificationStatus(1), step.first);
        EXPECT_EQ(service->CheckScheduledNotificationStatus(2), step.second);
    }
}

TEST_F(LocalNotificationsTest, UpdateMovesOnlyAScheduledNotification) {
    RegisterChannel();
    ASSERT_TRUE(service->SendNotification(Reminder("Bank", 24h), 1, kChannel));
    now += 20h; // the next session, still before the fire time
    // Built 20h after the start, so the new fire time is 44h after the start instead of 24h.
    const LocalNotification moved = Reminder("Bank again", 24h);
    EXPECT_TRUE(service->UpdateScheduledNotification(1, moved, kChannel));
    ASSERT_TRUE(service->Find(1).has_value());
    EXPECT_EQ(service->Find(1)->notification, moved);

    // Now 45h after the start, one hour past the moved fire time.
    now += 25h;
    EXPECT_EQ(service->CheckScheduledNotificationStatus(1), S::Delivered);
    // Capture begins here so that the count below covers just the two refused updates, one for a
    // delivered id and one for an unknown id.
    Testkit::LogCapture log;
    EXPECT_FALSE(service->UpdateScheduledNotification(1, Reminder("Late", 24h), kChannel));
    EXPECT_FALSE(service->UpdateScheduledNotification(9, Reminder("Never sent", 24h), kChannel));
    // The refused update must leave the delivered entry as it was, so the title is still the one
    // from the accepted move.
    EXPECT_EQ(service->Find(1)->notification.title, "Bank again");
    EXPECT_EQ(service->CheckScheduledNotificationStatus(9), S::Unknown);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), 2);

    // What the game does with a delivered one: cancel, then send again under the same id.
    service->CancelNotification(1);
    EXPECT_EQ(service->CheckScheduledNotificationStatus(1), S::Unknown);
    EXPECT_TRUE(service->SendNotification(Reminder("Bank", 24h), 1, kChannel));
    EXPECT_EQ(service->CheckScheduledNotificationStatus(1), S::Scheduled);
}

TEST_F(LocalNotificationsTest, CancelRemovesOneAndCancelAllRemovesEveryNotificationButKeepsChannels) {
    RegisterChannel();
    for (int id : {1, 2, 3})
        ASSERT_TRUE(service->SendNotification(Reminder("R" + std::to_string(id), 1h * id), id, kChannel));
    service->CancelNotification(2);
    service->CancelNotification(77); // unknown: no error
    EXPECT_EQ(service->CheckScheduledNotificationStatus(1), S::Scheduled);
    EXPECT_EQ(service->CheckScheduledNotificationStatus(2), S::Unknown);
    EXPECT_EQ(service->CheckScheduledNotificationStatus(3), S::Scheduled);
    // At 90 minutes the reminder due after 1h has passed its fire time and the one due after 3h
    // has not, so CancelAll is tried on both kinds at once.
    now += 90min;
    service->CancelAll();
    for (int id : {1, 2, 3})
        EXPECT_EQ(service->CheckScheduledNotificationStatus(id), S::Unknown);
    EXPECT_EQ(service->Channels().size(), 1u);
}

TEST_F(LocalNotificationsTest, SendingNeedsARegisteredChannelAndAnUnavailableServiceRefusesEverything) {
    Testkit::LogCapture log;
    EXPECT_FALSE(service->SendNotification(Reminder("Bank", 1h), 1, kChannel));
    EXPECT_TRUE(log.Contains("channel 'channel_id' is not registered"));
    // An empty channel id is refused, so it can't become a registered channel.
    EXPECT_FALSE(service->RegisterNotificationChannel({"", "No id", NotificationImportance::Default, ""}));
    RegisterChannel();
    ASSERT_TRUE(service->SendNotification(Reminder("Bank", 1h), 1, kChannel));

    // While unavailable, the service answers Unavailable even for an id it holds, and both the
    // send and the cancel have no effect. Turning it on again shows this: id 1 is still scheduled
    // and id 2 was never stored.
    service->SetAvailable(false);
    EXPECT_EQ(service->CheckScheduledNotificationStatus(1), S::Unavailable);
    EXPECT_FALSE(service->SendNotification(Reminder("Other", 1h), 2, kChannel));
    service->CancelNotification(1);
    service->SetAvailable(true);
    EXPECT_EQ(service->CheckScheduledNotificationStatus(1), S::Scheduled);
    EXPECT_EQ(service->CheckScheduledNotificationStatus(2), S::Unknown);
}

TEST_F(LocalNotificationsTest, ANewInstanceOverTheSameStoreSeesChannelsAndNotifications) {
    const NotificationChannel channel{kChannel, "Default Channel", NotificationImportance::High, "Generic"};
    ASSERT_TRUE(service->RegisterNotificationChannel(channel));
    const LocalNotification soon = Reminder("Soon", 1h);
    ASSERT_TRUE(service->SendNotification(soon, 1, kChannel));
    ASSERT_TRUE(service->SendNotification(Reminder("Later", 48h), 2, kChannel));
    // The first instance is gone before the clock moves, so what the next one knows can come only
    // from the store.
    service.reset();

    // The reminder due after 1h passes its fire time with no service alive. The new instance must
    // still report it as delivered, by comparing the stored time with the clock.
    now += 2h; // between sessions
    auto next = MakeService();
    EXPECT_EQ(next->Channels(), std::vector<NotificationChannel>{channel});
    EXPECT_EQ(next->CheckScheduledNotificationStatus(1), S::Delivered);
    EXPECT_EQ(next->CheckScheduledNotificationStatus(2), S::Scheduled);
    auto stored = next->Find(1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->notification, soon);
    EXPECT_EQ(stored->channelId, kChannel);
}

TEST_F(LocalNotificationsTest, AnUnreadableStoredValueIsLoggedOnceAndReadAsAbsent) {
    // The fire time is 1700003600000 ms, which is 3600 s after the fixture's start of 1700000000
    // s. This entry therefore reads as Scheduled when it is accepted.
    const std::string good = R"({"id":1,"channel":"channel_id","title":"Bank","text":"t","smallIcon":"s",)"
                             R"("largeIcon":"l","fireTimeMs":1700003600000,"delivered":false})";
    const std::string channel =
        R"({"id":"channel_id","name":"Default Channel","importance":3,"description":""})";
    const struct {
        const char* name;
        std::function<void(Engine::ISettingsStore&)> write;
        S expectedForId1;
    } cases[] = {
        {"not json", [](auto& s) { s.SetString(StoredLocalNotifications::kStoreKey, "{\"channels\":[tru"); },
         S::Unknown},
        {"a list", [](auto& s) { s.SetString(StoredLocalNotifications::kStoreKey, "[1,2]"); }, S::Unknown},
        {"an int", [](auto& s) { s.SetInt(StoredLocalNotifications::kStoreKey, 5); }, S::Unknown},
        {"notifications not a list",
         [](auto& s) { s.SetString(StoredLocalNotifications::kStoreKey, R"({"notifications":{"id":1}})"); },
         S::Unknown},
        {"bad entries beside a good one",
         [&](auto& s) {
             // Each bad entry fails in its own way: a channel with a numeric id, a notification
             // whose id is a string, a fire time of 1e300 that no 64-bit millisecond count can
             // hold, and a negative fire time. The good entry appears twice, so a repeated id must
             // not spoil the result. One bad entry must not cost its readable neighbours.
             s.SetString(StoredLocalNotifications::kStoreKey,
                         R"({"channels":[)" + channel + R"(,{"id":7}],"notifications":[)" +
                             R"({"id":"1"},{"id":2,"fireTimeMs":1e300},)" +
                             R"({"id":3,"channel":"c","title":"x","text":"","smallIcon":"","largeIcon":"",)" +
                             R"("fireTimeMs":-5,"delivered":false},)" + good + "," + good + "]}");
         },
         S::Scheduled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case wrote, including its valid replacement, so each case
        // starts from its own bad value.
        store->DeleteAll();
        c.write(*store);
        // The capture starts before the service is built, so warnings are counted whether the
        // value is read on construction or at the first call.
        Testkit::LogCapture log;
        auto fresh = MakeService();
        EXPECT_EQ(fresh->CheckScheduledNotificationStatus(1), c.expectedForId1);
        EXPECT_EQ(fresh->CheckScheduledNotificationStatus(2), S::Unknown);
        const int warnings = log.Count(Engine::LogSeverity::Warning);
        // Only a lower bound is fixed, since a value with several bad entries may give several
        // warnings. The exact number is kept for the comparison below.
        EXPECT_GE(warnings, 1);
        // The same bad value is not reported at every call.
        fresh->CheckScheduledNotificationStatus(3);
        EXPECT_EQ(log.Count(Engine::LogSeverity::Warning), warnings);

        // The service keeps working; the next write replaces what could not be read.
        ASSERT_TRUE(fresh->RegisterNotificationChannel(
            {kChannel, "Default Channel", NotificationImportance::Default, ""}));
        ASSERT_TRUE(fresh->SendNotification(Reminder("New", 1h), 4, kChannel));
        // A second instance reads the store afresh, which proves that the replacement was written
        // and not just held in memory.
        EXPECT_EQ(MakeService()->CheckScheduledNotificationStatus(4), S::Scheduled);
    }
}

} // namespace
