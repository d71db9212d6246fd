#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace Platform {

// What the device knows about a notification id.
enum class NotificationStatus {
    Unavailable = -1, // the service cannot tell (notifications not available on this device)
    Unknown = 0,      // nothing under this id
    Scheduled = 1,    // waiting for its fire time
    Delivered = 2,    // its fire time has passed; shown until cancelled
};

enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    NotificationImportance importance = NotificationImportance::Default;
    std::string description;

    bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // Wall-clock time at which it is shown.
    std::chrono::system_clock::time_point fireTime;

    bool operator==(const LocalNotification&) const = default;
};

// The phone's local notification service: notifications are shown by the device at a wall-clock
// time, also when the game is not running, so they outlive the session. Main thread only.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    // The device's local time, from which callers compute fire times.
    virtual std::chrono::system_clock::time_point Now() const = 0;

    // Registering a channel id again replaces its name, importance and description. An empty id is
    // refused (false).
    virtual bool RegisterNotificationChannel(const NotificationChannel& channel) = 0;

    virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;
    // Schedules under an explicit id, replacing whatever that id held. Refused (false) when the
    // channel is not registered or the service is unavailable.
    virtual bool SendNotification(const LocalNotification& notification, int id,
                                  std::string_view channelId) = 0;
    // Replaces a notification that is still scheduled; false (and nothing changes) otherwise.
    virtual bool UpdateScheduledNotification(int id, const LocalNotification& notification,
                                             std::string_view channelId) = 0;
    // Removes a scheduled or delivered notification; an unknown id is no error.
    virtual void CancelNotification(int id) = 0;
    virtual void CancelAll() = 0;
};

} // namespace Platform
