#pragma once

#include "platform/native/JavaException.h"
#include "platform/native/NativeClass.h"
#include "platform/native/NativeInstance.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Native {

// "java.util.ArrayList": add, get, set, size, isEmpty, clear, toArray.
class JavaArrayList final : public NativeInstance {
public:
    static constexpr const char* ClassPath = "java.util.ArrayList";

    JavaArrayList();
    explicit JavaArrayList(std::vector<JValue> elements);

    JValue Call(std::string_view method, const JArgs& args) override;
    std::string Describe() const override;

    void Add(JValue value);
    std::vector<JValue> Elements() const;

private:
    mutable std::mutex mutex_;
    std::vector<JValue> elements_;
};

// "java.util.HashSet" (what keySet answers): add, contains, size, isEmpty, toArray. Keeps insertion
// order.
class JavaHashSet final : public NativeInstance {
public:
    static constexpr const char* ClassPath = "java.util.HashSet";

    JavaHashSet();
    explicit JavaHashSet(std::vector<JValue> elements);

    JValue Call(std::string_view method, const JArgs& args) override;

private:
    bool AddLocked(const JValue& value);

    mutable std::mutex mutex_;
    std::vector<JValue> elements_;
};

// "java.util.HashMap": put, get, containsKey, remove, size, isEmpty, keySet, entrySet (entries answer
// getKey and getValue). Keeps insertion order. Keys are equal when they are equal primitives or texts,
// or the same object.
class JavaHashMap final : public NativeInstance {
public:
    static constexpr const char* ClassPath = "java.util.HashMap";

    JavaHashMap();

    JValue Call(std::string_view method, const JArgs& args) override;

private:
    using Entry = std::pair<JValue, JValue>;
    std::vector<Entry>::iterator FindLocked(const JValue& key);

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

// The class of a container that is made with its no-argument constructor.
template <class T> class DefaultConstructedClass final : public NativeClass {
public:
    DefaultConstructedClass() : NativeClass(T::ClassPath) {}
    JObject NewInstance(const JArgs& args) override {
        if (!args.empty()) JavaException::NoSuchMethod(classPath(), "<init>", args);
        return JObject(std::make_shared<T>());
    }
};

// Equality of values as Java's equals() on boxed primitives and strings, identity for the rest.
bool JavaEquals(const JValue& a, const JValue& b);

} // namespace Platform::Native
