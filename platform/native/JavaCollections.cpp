/*
 * Provides list, set and map objects that plug-ins and the engine use through string-named
 * methods. All three keep their contents in vectors, so sets and maps iterate in insertion order
 * and find elements by a linear scan with JavaEquals. Call holds the object's mutex from the match
 * to the result, which makes each single call atomic but not a sequence of calls. Arrays, key sets
 * and entry sets are built as copies that do not follow later changes.
 */
#include "platform/native/JavaCollections.h"

#include <algorithm>

namespace Platform::Native {

namespace {

void CheckIndex(const JArgs& args, size_t size) {
    // Callers have already checked that the first argument is an int. They also hold the lock
    // until the element is accessed, so the size cannot change after this check. With two
    // elements, index 2 gives "Index 2 out of bounds for length 2".
    int32_t index = args[0].AsInt();
    if (index < 0 || static_cast<size_t>(index) >= size)
        throw JavaException("java.lang.IndexOutOfBoundsException", "Index " + std::to_string(index) +
                                                                       " out of bounds for length " +
                                                                       std::to_string(size));
}

JValue ToArray(const std::vector<JValue>& elements) {
    // Copies the element values, so changing the array does not change the collection; objects
    // inside are still shared.
    return std::make_shared<JArray>(JArray{"java.lang.Object", elements});
}

// A map entry as entrySet hands it out.
class MapEntry final : public NativeInstance {
public:
    MapEntry(JValue key, JValue value)
        : NativeInstance("java.util.HashMap$Node"), key_(std::move(key)), value_(std::move(value)) {}
    JValue Call(std::string_view method, const JArgs& args) override {
        if (method == "getKey" && args.empty()) return key_;
        if (method == "getValue" && args.empty()) return value_;
        JavaException::NoSuchMethod(classPath(), method, args);
    }

private:
    // Set at construction and not written afterwards, so Call needs no lock. A later put on the
    // map leaves entries already handed out unchanged.
    JValue key_;
    JValue value_;
};

} // namespace

bool JavaEquals(const JValue& a, const JValue& b) {
    // No widening: int 1 and long 1 are different elements or keys, as with Java's boxed types.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case JType::Null:
        return true;
    case JType::Bool:
        return a.AsBool() == b.AsBool();
    case JType::Int32:
        return a.AsInt() == b.AsInt();
    case JType::Int64:
        return a.AsLong() == b.AsLong();
    case JType::Float:
    case JType::Double:
        // Comparing the texts makes NaN equal to NaN and keeps 0.0 apart from -0.0, the opposite
        // of == in both cases. With == a NaN key could never be found again.
        return a.Render() == b.Render(); // equals() on boxed values compares the bits
    case JType::String:
        return a.AsString() == b.AsString();
    case JType::Object:
        // Identity, not contents: two bundles with the same pairs are different elements.
        return a.AsObject().SameObject(b.AsObject());
    case JType::Proxy:
        return a.AsProxy() == b.AsProxy();
    case JType::Array:
        return a.AsArray() == b.AsArray();
    }
    return false;
}

JavaArrayList::JavaArrayList() : NativeInstance(ClassPath) {}

JavaArrayList::JavaArrayList(std::vector<JValue> elements)
    : NativeInstance(ClassPath), elements_(std::move(elements)) {}

JValue JavaArrayList::Call(std::string_view method, const JArgs& args) {
    std::lock_guard lock(mutex_);
    if (method == "add" && args.size() == 1) {
        elements_.push_back(args[0]);
        return true;
    }
    if (method == "get" && ArgsMatch(args, {JType::Int32})) {
        CheckIndex(args, elements_.size());
        return elements_[static_cast<size_t>(args[0].AsInt())];
    }
    // The size and index type are tested by hand because the new value may have any type, which
    // ArgsMatch cannot express.
    if (method == "set" && args.size() == 2 && args[0].type() == JType::Int32) {
        CheckIndex(args, elements_.size());
        // Answers the element that was replaced, as Java's set does.
        return std::exchange(elements_[static_cast<size_t>(args[0].AsInt())], args[1]);
    }
    if (method == "size" && args.empty()) return static_cast<int32_t>(elements_.size());
    if (method == "isEmpty" && args.empty()) return elements_.empty();
    if (method == "clear" && args.empty()) {
        elements_.clear();
        return {};
    }
    if (method == "toArray" && args.empty()) return ToArray(elements_);
    JavaException::NoSuchMethod(classPath(), method, args);
}

std::string JavaArrayList::Describe() const {
    std::lock_guard lock(mutex_);
    // Reports the size without rendering elements, so even a list that contains itself can be
    // described.
    return NativeInstance::Describe() + "[size " + std::to_string(elements_.size()) + "]";
}

void JavaArrayList::Add(JValue value) {
    std::lock_guard lock(mutex_);
    elements_.push_back(std::move(value));
}

std::vector<JValue> JavaArrayList::Elements() const {
    std::lock_guard lock(mutex_);
    return elements_;
}

JavaHashSet::JavaHashSet() : NativeInstance(ClassPath) {}

JavaHashSet::JavaHashSet(std::vector<JValue> elements) : NativeInstance(ClassPath) {
    // Repeated elements are dropped and the first one stays: 1, 1, 2 becomes 1, 2. No lock is
    // needed, as no other thread can reach the object yet.
    for (JValue& value : elements)
        AddLocked(value);
}

// The caller holds mutex_, except in the constructor. False means an equal element was already
// there, which is also what Java's add answers.
bool JavaHashSet::AddLocked(const JValue& value) {
    for (const JValue& existing : elements_)
        if (JavaEquals(existing, value)) return false;
    elements_.push_back(value);
    return true;
}

JValue JavaHashSet::Call(std::string_view method, const JArgs& args) {
    std::lock_guard lock(mutex_);
    if (method == "add" && args.size() == 1) return AddLocked(args[0]);
    if (method == "contains" && args.size() == 1)
        return std::any_of(elements_.begin(), elements_.end(),
                           [&](const JValue& v) { return JavaEquals(v, args[0]); });
    if (method == "size" && args.empty()) return static_cast<int32_t>(elements_.size());
    if (method == "isEmpty" && args.empty()) return elements_.empty();
    if (method == "toArray" && args.empty()) return ToArray(elements_);
    JavaException::NoSuchMethod(classPath(), method, args);
}

JavaHashMap::JavaHashMap() : NativeInstance(ClassPath) {}

// The caller holds mutex_ and must use the iterator before entries_ changes, because adding or
// erasing can invalidate it.
std::vector<JavaHashMap::Entry>::iterator JavaHashMap::FindLocked(const JValue& key) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& e) { return JavaEquals(e.first, key); });
}

JValue JavaHashMap::Call(std::string_view method, const JArgs& args) {
    std::lock_guard lock(mutex_);
    if (method == "put" && args.size() == 2) {
        auto it = FindLocked(args[0]);
        // An existing key keeps its place and just the value changes. Put "a" to 1 answers null,
        // and then "a" to 2 answers 1.
        if (it != entries_.end()) return std::exchange(it->second, args[1]);
        entries_.emplace_back(args[0], args[1]);
        return {};
    }
    if (method == "get" && args.size() == 1) {
        auto it = FindLocked(args[0]);
        // A missing key and a key stored with null both answer null; containsKey tells them apart.
        return it == entries_.end() ? JValue() : it->second;
    }
    if (method == "containsKey" && args.size() == 1) return FindLocked(args[0]) != entries_.end();
    if (method == "remove" && args.size() == 1) {
        auto it = FindLocked(args[0]);
        if (it == entries_.end()) return {};
        // Copied out first, since erase destroys the entry and invalidates the iterator.
        JValue previous = it->second;
        entries_.erase(it);
        return previous;
    }
    if (method == "size" && args.empty()) return static_cast<int32_t>(entries_.size());
    if (method == "isEmpty" && args.empty()) return entries_.empty();
    if (method == "keySet" && args.empty()) {
        std::vector<JValue> keys;
        for (const Entry& e : entries_)
            keys.push_back(e.first);
        return JObject(std::make_shared<JavaHashSet>(std::move(keys)));
    }
    if (method == "entrySet" && args.empty()) {
        // Each entry becomes a new object, and objects compare by identity, so the set's duplicate
        // check drops none of them.
        std::vector<JValue> nodes;
        for (const Entry& e : entries_)
            nodes.emplace_back(JObject(std::make_shared<MapEntry>(e.first, e.second)));
        return JObject(std::make_shared<JavaHashSet>(std::move(nodes)));
    }
    JavaException::NoSuchMethod(classPath(), method, args);
}

} // namespace Platform::Native
