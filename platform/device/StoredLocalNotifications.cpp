/*
 * Keeps channels and notifications as one JSON text in a settings store and plays the device's
 * notification service on top of it. Public calls that touch the document take the mutex, load the
 * whole of it, change their own copy and save that back, so a refused call stores nothing of its
 * own change. Delivery has no timer: LoadCurrent compares fire times with the clock when a call
 * needs to know. The private helpers that load and save take no lock, and the mutex is not
 * recursive, so they may run only while a public method holds it.
 */
#include "platform/device/StoredLocalNotifications.h"

#include "engine/log/Log.h"
#include "engine/store/ISettingsStore.h"
#include "engine/store/PlayerPrefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace Platform {

namespace {

using Json = nlohmann::json;
using std::chrono::system_clock;
constexpr int kVersion = 1;

// Accepts whole JSON numbers only; 3.0 gives nothing. The parser keeps 7 as unsigned and -7 as
// signed, and is_number_integer is true for both, so the unsigned case comes first to catch values
// above the int64_t maximum before the cast.
std::optional<int64_t> AsInt64(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    return std::nullopt;
}

// Narrows only after the range check: 3000000000 fits int64_t but not a 32-bit int, and gives
// nothing instead of a wrapped id.
std::optional<int> AsInt(const Json& value) {
    auto v = AsInt64(value);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*v);
}

// The pointer goes into the given object and is good only while that object lives unchanged. Null
// stands for a missing key as well as for a value of another type.
const std::string* AsString(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// Drops the part below a millisecond, so a fire time read back can be slightly earlier than the
// one that was sent.
int64_t ToMs(system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Only times the clock can hold; before the epoch is not a time this service ever wrote.
std::optional<system_clock::time_point> FromMs(int64_t ms) {
    // The limit depends on the clock's tick: with 64-bit nanoseconds it is 9223372036854 ms, and a
    // larger value would overflow in the conversion below.
    const int64_t maxMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(system_clock::duration::max()).count();
    if (ms < 0 || ms > maxMs) return std::nullopt;
    return system_clock::time_point(
        std::chrono::duration_cast<system_clock::duration>(std::chrono::milliseconds(ms)));
}

// All four fields are required. Importance must lie in the enumeration's range, so 4 is read as
// High and 5 drops the channel; an empty id is refused here as it is at registration.
std::optional<NotificationChannel> ParseChannel(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    const std::string* id = AsString(j, "id");
    const std::string* name = AsString(j, "name");
    const std::string* description = AsString(j, "description");
    // The contains test comes first because operator[] on a const JSON object requires the key to
    // be present.
    auto importance = j.contains("importance") ? AsInt(j["importance"]) : std::nullopt;
    if (!id || id->empty() || !name || !description || !importance || *importance < 0 ||
        *importance > static_cast<int>(NotificationImportance::High))
        return std::nullopt;
    return NotificationChannel{*id, *name, static_cast<NotificationImportance>(*importance), *description};
}

// One missing or wrongly typed field rejects the whole entry, so the caller gets a complete one or
// nothing. The delivered flag must be a JSON boolean; 0 or 1 does not count.
std::optional<StoredLocalNotifications::Entry> ParseEntry(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    auto id = j.contains("id") ? AsInt(j["id"]) : std::nullopt;
    const std::string* channel = AsString(j, "channel");
    const std::string* title = AsString(j, "title");
    const std::string* text = AsString(j, "text");
    const std::string* smallIcon = AsString(j, "smallIcon");
    const std::string* largeIcon = AsString(j, "largeIcon");
    auto fireMs = j.contains("fireTimeMs") ? AsInt64(j["fireTimeMs"]) : std::nullopt;
    auto fireTime = fireMs ? FromMs(*fireMs) : std::nullopt;
    auto delivered = j.find("delivered");
    if (!id || !channel || !title || !text || !smallIcon || !largeIcon || !fireTime || delivered == j.end() ||
        !delivered->is_boolean())
        return std::nullopt;
    return StoredLocalNotifications::Entry{
        *id, *channel, LocalNotification{*title, *text, *smallIcon, *largeIcon, *fireTime},
        delivered->get<bool>()};
}

} // namespace

StoredLocalNotifications::StoredLocalNotifications(std::shared_ptr<Engine::ISettingsStore> store,
                                                   WallClock clock)
    : store_(std::move(store)), clock_(std::move(clock)) {
    // Calling an empty std::function throws, so the fallback is set once here and Now needs no
    // check.
    if (!clock_) clock_ = [] { return system_clock::now(); };
}

system_clock::time_point StoredLocalNotifications::Now() const {
    return clock_();
}

std::shared_ptr<Engine::ISettingsStore> StoredLocalNotifications::Store() const {
    return store_ ? store_ : Engine::PlayerPrefs::Store();
}

// Turns bad content into problem texts and returns what could be read. A dropped entry is missing
// from the result, so the next Save of that result removes it from the store too.
StoredLocalNotifications::Document StoredLocalNotifications::Load() {
    Document doc;
    auto store = Store();
    if (!store->HasKey(kStoreKey)) return doc;
    const std::string text = store->GetString(kStoreKey);
    std::vector<std::string> problems;
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // test catches.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back(std::string("the stored value under '") + kStoreKey +
                           "' is not a notification document; read as none");
    } else {
        // The returned pointer goes into root. A missing list is silently read as none; only a
        // value of another type is reported.
        auto section = [&](const char* name) -> const Json* {
            auto it = root.find(name);
            if (it == root.end()) return nullptr;
            if (it->is_array()) return &*it;
            problems.push_back(std::string("stored '") + name + "' is not a list; read as none");
            return nullptr;
        };
        if (const Json* channels = section("channels")) {
            for (std::size_t i = 0; i < channels->size(); ++i) {
                auto channel = ParseChannel((*channels)[i]);
                if (!channel) {
                    problems.push_back("dropped unreadable stored channel #" + std::to_string(i));
                    continue;
                }
                auto same = std::find_if(doc.channels.begin(), doc.channels.end(),
                                         [&](const NotificationChannel& c) { return c.id == channel->id; });
                // For a repeated channel id the later one wins but keeps the first one's place,
                // just as a second registration would.
                if (same != doc.channels.end())
                    *same = std::move(*channel);
                else
                    doc.channels.push_back(std::move(*channel));
            }
        }
        if (const Json* notifications = section("notifications")) {
            for (std::size_t i = 0; i < notifications->size(); ++i) {
                auto entry = ParseEntry((*notifications)[i]);
                if (!entry) {
                    problems.push_back("dropped unreadable stored notification #" + std::to_string(i));
                    continue;
                }
                // For a repeated notification id the first one stays. Ids are therefore unique in
                // the result, and lookups by id can stop at the first match.
                if (std::any_of(doc.notifications.begin(), doc.notifications.end(),
                                [&](const Entry& e) { return e.id == entry->id; })) {
                    problems.push_back("dropped stored notification #" + std::to_string(i) + ": id " +
                                       std::to_string(entry->id) + " appears twice");
                    continue;
                }
                doc.notifications.push_back(std::move(*entry));
            }
        }
    }
    // Compares the whole stored text, so once the stored value changes, problems that remain in it
    // are logged again.
    if (!problems.empty() && text != reportedText_) {
        reportedText_ = text;
        for (const auto& problem : problems)
            Engine::Log::Warning("Local notifications: " + problem);
    }
    return doc;
}

// Replaces the previous value as a whole; whatever is not in doc is gone from the store
// afterwards.
void StoredLocalNotifications::Save(const Document& doc) {
    Json channels = Json::array();
    // The JSON library builds an object from a braced list whose elements are all pairs starting
    // with a string.
    for (const auto& c : doc.channels)
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"importance", static_cast<int>(c.importance)},
                            {"description", c.description}});
    Json notifications = Json::array();
    for (const auto& e : doc.notifications)
        notifications.push_back({{"id", e.id},
                                 {"channel", e.channelId},
                                 {"title", e.notification.title},
                                 {"text", e.notification.text},
                                 {"smallIcon", e.notification.smallIcon},
                                 {"largeIcon", e.notification.largeIcon},
                                 {"fireTimeMs", ToMs(e.notification.fireTime)},
                                 {"delivered", e.delivered}});
    Json root = {{"version", kVersion},
                 {"channels", std::move(channels)},
                 {"notifications", std::move(notifications)}};
    // Texts come from game data; invalid UTF-8 is replaced rather than failing the write.
    Store()->SetString(kStoreKey, root.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Entries already marked are skipped, so a stored delivery is not logged again, and the store is
// written only when something became due. The caller gets the copy with the marks already set.
StoredLocalNotifications::Document StoredLocalNotifications::LoadCurrent() {
    Document doc = Load();
    const auto now = Now();
    bool changed = false;
    for (auto& e : doc.notifications) {
        // The fire time itself counts as due: a notification stored for 5000 ms still waits at
        // 4999 ms and is delivered at 5000 ms.
        if (e.delivered || e.notification.fireTime > now) continue;
        e.delivered = true;
        changed = true;
        Engine::Log::Info("Local notification " + std::to_string(e.id) +
                          " delivered: " + e.notification.title);
    }
    if (changed) Save(doc);
    return doc;
}

bool StoredLocalNotifications::HasChannel(const Document& doc, std::string_view channelId) const {
    return std::any_of(doc.channels.begin(), doc.channels.end(),
                       [&](const NotificationChannel& c) { return c.id == channelId; });
}

bool StoredLocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex_);
    if (!available_) return false;
    if (channel.id.empty()) {
        Engine::Log::Warning("Local notifications: a channel needs an id; refused");
        return false;
    }
    // Plain Load is enough, since the notifications are written back unchanged; what is due gets
    // marked by a later call.
    Document doc = Load();
    auto same = std::find_if(doc.channels.begin(), doc.channels.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != doc.channels.end())
        *same = channel;
    else
        doc.channels.push_back(channel);
    Save(doc);
    return true;
}

NotificationStatus StoredLocalNotifications::CheckScheduledNotificationStatus(int id) {
    std::lock_guard lock(mutex_);
    if (!available_) return NotificationStatus::Unavailable;
    // Asking can write to the store, because a notification found due is marked before its status
    // is read.
    const Document doc = LoadCurrent();
    for (const auto& e : doc.notifications)
        if (e.id == id) return e.delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
    return NotificationStatus::Unknown;
}

bool StoredLocalNotifications::SendNotification(const LocalNotification& notification, int id,
                                                std::string_view channelId) {
    std::lock_guard lock(mutex_);
    if (!available_) return false;
    Document doc = LoadCurrent();
    if (!HasChannel(doc, channelId)) {
        Engine::Log::Warning("Local notification " + std::to_string(id) + " refused: channel '" +
                             std::string(channelId) + "' is not registered");
        return false;
    }
    // Starts undelivered even when it replaces a delivered notification, so an id can be used
    // again. A fire time already in the past turns into a delivery at the next call that goes
    // through LoadCurrent.
    Entry entry{id, std::string(channelId), notification, false};
    auto same = std::find_if(doc.notifications.begin(), doc.notifications.end(),
                             [&](const Entry& e) { return e.id == id; });
    if (same != doc.notifications.end())
        *same = std::move(entry);
    else
        doc.notifications.push_back(std::move(entry));
    Save(doc);
    return true;
}

bool StoredLocalNotifications::UpdateScheduledNotification(int id, const LocalNotification& notification,
                                                           std::string_view channelId) {
    std::lock_guard lock(mutex_);
    if (!available_) return false;
    Document doc = LoadCurrent();
    auto same = std::find_if(doc.notifications.begin(), doc.notifications.end(),
                             [&](const Entry& e) { return e.id == id; });
    // LoadCurrent has just marked what is due, so a notification whose time passed unnoticed
    // counts as delivered here and can no longer be changed.
    if (same == doc.notifications.end() || same->delivered) {
        Engine::Log::Warning("Local notification " + std::to_string(id) + " is not scheduled; not updated");
        return false;
    }
    if (!HasChannel(doc, channelId)) {
        Engine::Log::Warning("Local notification " + std::to_string(id) + " not updated: channel '" +
                             std::string(channelId) + "' is not registered");
        return false;
    }
    // Reached only after both checks, and it changes the local copy; the id, the list position and
    // the undelivered state stay as they were.
    same->channelId = std::string(channelId);
    same->notification = notification;
    Save(doc);
    return true;
}

void StoredLocalNotifications::CancelNotification(int id) {
    std::lock_guard lock(mutex_);
    if (!available_) return;
    // Loads without marking deliveries, so a due notification that no call has noticed yet is
    // removed without a delivery log line.
    Document doc = Load();
    auto removed = std::remove_if(doc.notifications.begin(), doc.notifications.end(),
                                  [&](const Entry& e) { return e.id == id; });
    // remove_if returns the end when no entry has this id; the store is then not written.
    if (removed == doc.notifications.end()) return;
    doc.notifications.erase(removed, doc.notifications.end());
    Save(doc);
}

void StoredLocalNotifications::CancelAll() {
    std::lock_guard lock(mutex_);
    if (!available_) return;
    Document doc = Load();
    if (doc.notifications.empty()) return;
    // Channels stay registered, so new notifications can be sent without registering them again.
    doc.notifications.clear();
    Save(doc);
}

void StoredLocalNotifications::SetAvailable(bool available) {
    std::lock_guard lock(mutex_);
    // Only the flag changes. The stored document stays, and its notifications are found again once
    // the service is switched back on.
    available_ = available;
}

// Does not look at the availability flag, so the stored state can be inspected while the service
// is switched off.
std::optional<StoredLocalNotifications::Entry> StoredLocalNotifications::Find(int id) {
    std::lock_guard lock(mutex_);
    // The loop keeps the temporary document alive because notifications is a direct member of it.
    // Moving the entry out touches only this loaded copy, not the store.
    for (auto& e : LoadCurrent().notifications)
        if (e.id == id) return std::move(e);
    return std::nullopt;
}

std::vector<NotificationChannel> StoredLocalNotifications::Channels() {
    std::lock_guard lock(mutex_);
    // Channels do not depend on the clock, so no delivery is marked; this too answers while the
    // service is unavailable.
    return Load().channels;
}

} // namespace Platform
