/*
 * Calls arrive as a method name with arguments and are matched against a table of typed put and
 * get pairs, then against the untyped methods. Values sit in a vector searched linearly by key,
 * and one mutex guards it. Whoever needs to walk the pairs takes a copy through Entries, so
 * rendering and key collection run without the lock.
 */
#include "platform/native/Bundle.h"

#include "platform/native/JavaCollections.h"
#include "platform/native/JavaException.h"

#include <array>

namespace Platform::Native {

namespace {

struct TypedAccess {
    const char* put;
    const char* get;
    JType type;
    // Null for strings, zero or false for the primitives.
    JValue fallback; // what the getter answers for a missing key or one of another type
};

const std::array<TypedAccess, 6>& Accessors() {
    static const std::array<TypedAccess, 6> table{{
        {"putString", "getString", JType::String, JValue()},
        {"putInt", "getInt", JType::Int32, JValue(int32_t{0})},
        {"putLong", "getLong", JType::Int64, JValue(int64_t{0})},
        {"putFloat", "getFloat", JType::Float, JValue(0.f)},
        {"putDouble", "getDouble", JType::Double, JValue(0.0)},
        {"putBoolean", "getBoolean", JType::Bool, JValue(false)},
    }};
    return table;
}

} // namespace

const char* BundlePutMethod(JType type) {
    for (const TypedAccess& access : Accessors())
        if (access.type == type) return access.put;
    return nullptr;
}

Bundle::Bundle() : NativeInstance(ClassPath) {}

JValue Bundle::Call(std::string_view method, const JArgs& args) {
    for (const TypedAccess& access : Accessors()) {
        if (method == access.put && ArgsMatch(args, {JType::String, access.type})) {
            // A null string fits the String parameter and is stored as a null value. getString
            // then finds type Null instead of String and answers the fallback, as if the key were
            // missing.
            Put(args[0].AsString(), args[1]);
            return {};
        }
        if (method == access.get) {
            if (ArgsMatch(args, {JType::String})) return GetTyped(args, access.type, access.fallback);
            // The caller's own default replaces the table's fallback and must have the getter's
            // exact type: getLong with an int default matches neither form and ends in
            // NoSuchMethod.
            if (ArgsMatch(args, {JType::String, access.type})) return GetTyped(args, access.type, args[1]);
        }
    }
    if (method == "containsKey" && ArgsMatch(args, {JType::String})) {
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : entries_)
            if (key == args[0].AsString()) return true;
        return false;
    }
    if (method == "remove" && ArgsMatch(args, {JType::String})) {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [&](const auto& entry) { return entry.first == args[0].AsString(); });
        return {};
    }
    if (method == "size" && args.empty()) {
        std::lock_guard lock(mutex_);
        // The cast picks one JValue constructor; a size_t would be ambiguous among the numeric
        // ones.
        return static_cast<int32_t>(entries_.size());
    }
    if (method == "isEmpty" && args.empty()) {
        std::lock_guard lock(mutex_);
        return entries_.empty();
    }
    if (method == "keySet" && args.empty()) {
        std::vector<JValue> keys;
        // Entries locks the mutex itself, and std::mutex is not recursive, so this branch must not
        // hold it.
        for (const auto& [key, value] : Entries())
            keys.emplace_back(key);
        return JObject(std::make_shared<JavaHashSet>(std::move(keys)));
    }
    JavaException::NoSuchMethod(classPath(), method, args);
}

void Bundle::Put(const std::string& key, JValue value) {
    std::lock_guard lock(mutex_);
    for (auto& entry : entries_)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

JValue Bundle::GetTyped(const JArgs& args, JType type, JValue fallback) const {
    std::lock_guard lock(mutex_);
    // Put keeps keys unique, so the first match decides. Numbers are not widened here: after
    // putInt("n", 3), getLong("n") compares Int32 with Int64 and answers 0.
    for (const auto& [key, value] : entries_)
        if (key == args[0].AsString()) return value.type() == type ? value : fallback;
    return fallback;
}

std::vector<std::pair<std::string, JValue>> Bundle::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::string Bundle::Describe() const {
    std::string out = NativeInstance::Describe() + "{";
    bool first = true;
    // Works on a copy, so nested values render without this bundle's lock. Keys are written bare
    // and strings quoted, as in {name="a", n=3}.
    for (const auto& [key, value] : Entries()) {
        if (!first) out += ", ";
        first = false;
        out += key + "=" + value.Render();
    }
    return out + "}";
}

JObject BundleClass::NewInstance(const JArgs& args) {
    if (!args.empty()) JavaException::NoSuchMethod(classPath(), "<init>", args);
    return JObject(std::make_shared<Bundle>());
}

} // namespace Platform::Native
