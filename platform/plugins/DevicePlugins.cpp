/*
 * Simulates the device side of the bridge: utility queries, advertising settings, the current
 * activity and intents. Answers come from state that the setters replace. An intent made by
 * IntentClass is later passed to the activity's startActivity, which recognises it by its C++ type
 * and records its action. The activity is created once and shared, and its own mutex guards both
 * the bridge calls and the setters of the class that owns it.
 */
#include "platform/plugins/DevicePlugins.h"

#include "platform/native/JavaException.h"
#include "platform/native/NativeInstance.h"

namespace Platform::Plugins {

using Native::JavaException;

NativeUtilsPlugin::NativeUtilsPlugin() : FakePlugin(ClassPath, PluginScript{}) {}

// Replaces the whole device description; fields left at their defaults in the new script do not
// keep earlier values.
void NativeUtilsPlugin::SetDevice(Script script) {
    std::lock_guard lock(mutex_);
    device_ = std::move(script);
}

JValue NativeUtilsPlugin::CallStatic(std::string_view method, const JArgs& args) {
    if (method == "getInstance" && args.empty()) return JValue(Instance());
    return FakePlugin::CallStatic(method, args);
}

JValue NativeUtilsPlugin::CallInstance(std::string_view method, const JArgs& args) {
    // Held for the whole call, so an answer never mixes two scripts; the guard also releases it
    // when a branch throws.
    std::lock_guard lock(mutex_);
    if (method == "IsHmsOnly" && args.empty()) return JValue(device_.hmsOnly);
    if (method == "GetAndroidSystemProperty" && Native::ArgsMatch(args, {JType::String})) {
        auto it = device_.properties.find(args[0].AsString());
        // An unknown property answers an empty text, not an exception.
        return JValue(it == device_.properties.end() ? std::string() : it->second);
    }
    if (method == "getISOCountry" && args.empty()) {
        if (!device_.isoCountry) throw JavaException("java.util.MissingResourceException", "no country for the locale");
        return JValue(*device_.isoCountry);
    }
    return FakePlugin::CallInstance(method, args);
}

// The flag is atomic, so it can be switched while another thread is calling.
void AdSettingsClass::SetBroken(bool broken) {
    broken_ = broken;
}

JValue AdSettingsClass::CallStatic(std::string_view method, const JArgs& args) {
    // Tested before the method name, so an unknown method raises this error too while the class is
    // broken.
    if (broken_) throw JavaException("java.lang.UnsatisfiedLinkError", "the advertising library is not loaded");
    if (method == "setDataProcessingOptions" &&
        Native::ArgsMatch(args, {JType::Array, JType::Int32, JType::Int32}))
        return {};
    return NativeClass::CallStatic(method, args);
}

namespace {

// Holds its own copy of the metrics: an object already handed out keeps its numbers after a later
// SetMetrics.
class DisplayMetricsObject final : public Native::NativeInstance {
public:
    explicit DisplayMetricsObject(const CurrentActivityClass::Metrics& m)
        : NativeInstance("android.util.DisplayMetrics"), metrics_(m) {}
    JValue Get(std::string_view field) override {
        if (field == "widthPixels") return JValue(int32_t{metrics_.widthPixels});
        if (field == "heightPixels") return JValue(int32_t{metrics_.heightPixels});
        if (field == "xdpi") return JValue(metrics_.xdpi);
        if (field == "ydpi") return JValue(metrics_.ydpi);
        return NativeInstance::Get(field);
    }

private:
    CurrentActivityClass::Metrics metrics_;
};

class IntentObject final : public Native::NativeInstance {
public:
    explicit IntentObject(std::string action) : NativeInstance(IntentClass::ClassPath), action_(std::move(action)) {}
    JValue Call(std::string_view method, const JArgs& args) override {
        if (method == "getAction" && args.empty()) return JValue(action_);
        return NativeInstance::Call(method, args);
    }
    // Lets the activity read the action directly, without a call by method name.
    const std::string& action() const { return action_; }

private:
    std::string action_;
};

} // namespace

// The object behind "currentActivity". Its members are public because CurrentActivityClass reads
// and writes them directly, and must take the mutex when it does.
class CurrentActivityClass::Activity final : public Native::NativeInstance {
public:
    Activity() : NativeInstance("android.app.Activity") {}

    JValue Call(std::string_view method, const JArgs& args) override {
        std::lock_guard lock(mutex);
        if (method == "getDisplayMetrics" && args.empty()) {
            if (!metrics) throw JavaException("java.lang.IllegalStateException", "no default display");
            return JValue(Native::JObject(std::make_shared<DisplayMetricsObject>(*metrics)));
        }
        if (method == "startActivity" && Native::ArgsMatch(args, {JType::Object})) {
            // The cast gives null for an object of another class, which is refused before anything
            // is recorded.
            auto intent = args[0].AsObject().As<IntentObject>();
            if (!intent) throw JavaException("java.lang.IllegalArgumentException", "not an intent");
            // Actions are kept in call order, and repeats are kept too.
            started.push_back(intent->action());
            return {};
        }
        return NativeInstance::Call(method, args);
    }

    std::mutex mutex;
    // Starts filled with the default phone; it becomes empty only through SetMetrics, and
    // getDisplayMetrics then raises.
    std::optional<Metrics> metrics = Metrics{};
    std::vector<std::string> started;
};

CurrentActivityClass::CurrentActivityClass() : NativeClass(ClassPath), activity_(std::make_shared<Activity>()) {}

void CurrentActivityClass::SetMetrics(std::optional<Metrics> metrics) {
    std::lock_guard lock(activity_->mutex);
    activity_->metrics = metrics;
}

std::vector<std::string> CurrentActivityClass::StartedActions() const {
    std::lock_guard lock(activity_->mutex);
    // Returns a copy made under the lock, so the caller can read it while more activities start.
    return activity_->started;
}

JValue CurrentActivityClass::GetStatic(std::string_view field) {
    // The pointer is set in the constructor and not changed afterwards, so it is read without the
    // lock, and each read gives the same activity.
    if (field == "currentActivity") return JValue(Native::JObject(activity_));
    return NativeClass::GetStatic(field);
}

// Only the form with a single action text is built here; other argument lists go to the base
// class.
Native::JObject IntentClass::NewInstance(const JArgs& args) {
    if (Native::ArgsMatch(args, {JType::String}))
        return Native::JObject(std::make_shared<IntentObject>(args[0].AsString()));
    return NativeClass::NewInstance(args);
}

} // namespace Platform::Plugins
