/*
 * Answers the advertising-identifier calls in two steps: registering a listener only records it,
 * and a request takes the recorded listeners and queues a job that replies to them. The job runs
 * on the plug-in's worker, so the listener fields and the limit flag are guarded by one mutex.
 * That mutex is not recursive, so it is released before Identifier, which locks it again.
 */
#include "platform/plugins/AdvertisingIdPlugin.h"

#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <algorithm>
#include <cctype>

namespace Platform::Plugins {

namespace {

std::string NewUuid(const std::vector<unsigned char>& random) {
    std::vector<unsigned char> b = random;
    // The mask keeps the low four random bits and sets the high ones: 0xab becomes 0x4b, so the
    // third group of the text starts with 4.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80); // RFC 4122 variant
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, the ones
        // IsWellFormed checks.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

} // namespace

AdvertisingIdPlugin::AdvertisingIdPlugin()
    : FakePlugin(ClassPath, PluginScript{std::chrono::milliseconds(100)}) {}

JValue AdvertisingIdPlugin::CallStatic(std::string_view method, const JArgs& args) {
    if (method == "getInstance" && args.empty()) return Instance();
    return FakePlugin::CallStatic(method, args);
}

JValue AdvertisingIdPlugin::CallInstance(std::string_view method, const JArgs& args) {
    if (method == "setEngineProxyListener" && ArgsMatch(args, {JType::Proxy})) {
        auto listener = ListenerArgument(args, ListenerInterface);
        std::lock_guard lock(mutex_);
        listener_ = listener;
        // A listener registered twice between requests is kept once, so it gets one reply per
        // request.
        if (listener && std::find(registeredSinceRequest_.begin(), registeredSinceRequest_.end(), listener) ==
                            registeredSinceRequest_.end())
            registeredSinceRequest_.push_back(std::move(listener));
        return {};
    }
    if (method == "determineAdvertisingInfo" && args.empty()) {
        std::vector<std::shared_ptr<Native::JProxy>> targets;
        {
            std::lock_guard lock(mutex_);
            // The swap empties the list, so the next request starts collecting afresh.
            targets.swap(registeredSinceRequest_);
            if (targets.empty() && listener_) targets.push_back(listener_);
        }
        // Success is fixed when the request is made, while the limit flag is read when the reply
        // is due.
        bool succeed = script().succeed;
        Later([this, targets = std::move(targets), succeed] {
            bool limit;
            {
                std::lock_guard lock(mutex_);
                limit = limitTracking_;
            }
            JArgs reply = succeed ? JArgs{Identifier(), "", limit} : JArgs{"", UnavailableError, true};
            for (const auto& target : targets)
                Reply(target, ReplyMethod, reply, {0});
        });
        return {};
    }
    return FakePlugin::CallInstance(method, args);
}

void AdvertisingIdPlugin::SetLimitTracking(bool limit) {
    std::lock_guard lock(mutex_);
    limitTracking_ = limit;
}

// Holds the lock from read to write, so two threads cannot each make an identifier.
std::string AdvertisingIdPlugin::Identifier() {
    std::lock_guard lock(mutex_);
    std::string stored = Engine::PlayerPrefs::GetString(StoreKey);
    if (IsWellFormed(stored)) return stored;
    if (!stored.empty())
        Engine::Log::Warning("The stored advertising identifier is malformed; a new one is made");
    std::string made = NewUuid(RandomBytes(16));
    Engine::PlayerPrefs::SetString(StoreKey, made);
    return made;
}

bool AdvertisingIdPlugin::IsWellFormed(std::string_view id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters: isxdigit is undefined for a negative char. Upper-case digits pass, and
        // the version digit is not checked.
        if (hyphen ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

} // namespace Platform::Plugins
