#pragma once

#include "platform/device/ILocalNotifications.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class ISettingsStore;
}

namespace Platform {

// The simulated notification service. Channels and notifications are kept as one JSON document under
// one key of the settings store (the store cannot list its keys, and CancelAll must find every id):
//   {"version":1,
//    "channels":[{"id":..,"name":..,"importance":3,"description":..}],
//    "notifications":[{"id":7,"channel":..,"title":..,"text":..,"smallIcon":..,"largeIcon":..,
//                      "fireTimeMs":<ms since the Unix epoch>,"delivered":false}]}
// Every call reads the document afresh, so a second instance over the same store (the next session)
// sees the same notifications. An unreadable document is logged and read as empty; an unreadable entry
// is logged and dropped, the others kept. A scheduled notification becomes delivered once the wall
// clock reaches its fire time; that is noticed, logged and stored at the next call.
class StoredLocalNotifications final : public ILocalNotifications {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr const char* kStoreKey = "LocalNotifications";

    struct Entry {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
        bool delivered = false;
    };

    // A null store means the current PlayerPrefs store, looked up at each call (start-up replaces it).
    // A null clock means std::chrono::system_clock.
    explicit StoredLocalNotifications(std::shared_ptr<Engine::ISettingsStore> store = nullptr,
                                      WallClock clock = nullptr);

    std::chrono::system_clock::time_point Now() const override;
    bool RegisterNotificationChannel(const NotificationChannel& channel) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) override;
    bool SendNotification(const LocalNotification& notification, int id, std::string_view channelId) override;
    bool UpdateScheduledNotification(int id, const LocalNotification& notification,
                                     std::string_view channelId) override;
    void CancelNotification(int id) override;
    void CancelAll() override;

    // Scriptable: an unavailable service answers Unavailable and refuses or ignores every change.
    void SetAvailable(bool available);

    // What is stored, with delivery as of now. For tests and tools.
    std::optional<Entry> Find(int id);
    std::vector<NotificationChannel> Channels();

private:
    struct Document {
        std::vector<NotificationChannel> channels;
        std::vector<Entry> notifications;
    };

    std::shared_ptr<Engine::ISettingsStore> Store() const;
    Document Load();
    void Save(const Document& doc);
    // Loads and marks what is due as delivered, storing the change.
    Document LoadCurrent();
    bool HasChannel(const Document& doc, std::string_view channelId) const;

    std::shared_ptr<Engine::ISettingsStore> store_;
    WallClock clock_;
    bool available_ = true;
    std::mutex mutex_;
    // The last unreadable text reported, so a bad value is logged once rather than at every call.
    std::optional<std::string> reportedText_;
};

} // namespace Platform
