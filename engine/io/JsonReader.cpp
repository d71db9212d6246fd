#include "engine/io/JsonReader.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

namespace {

using Json = JsonReader::Json;

// Builds the value from the parser's events. Members of an open object are gathered in a plain
// vector and moved into the ordered object when it closes, keys given twice merged in one pass, so no
// insert searches the object's keys.
class Builder {
public:
    explicit Builder(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() { return Place(Json(nullptr)) != nullptr; }
    bool boolean(bool v) { return Place(Json(v)) != nullptr; }
    bool number_integer(Json::number_integer_t v) { return Place(Json(v)) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t v) { return Place(Json(v)) != nullptr; }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Place(Json(v)) != nullptr; }
    bool string(Json::string_t& v) { return Place(Json(std::move(v))) != nullptr; }
    bool binary(Json::binary_t& v) { return Place(Json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool key(Json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        Frame& f = frames_.back();
        std::vector<bool> dropped = Deduplicate(f.members);
        auto& items = static_cast<Json::object_t::Container&>(f.target->get_ref<Json::object_t&>());
        items.reserve(f.members.size());
        for (size_t i = 0; i < f.members.size(); ++i)
            if (dropped.empty() || !dropped[i])
                items.emplace_back(std::move(f.members[i].first), std::move(f.members[i].second));
        frames_.pop_back();
        return true;
    }
    bool end_array() {
        frames_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (error_.empty()) error_ = std::string("malformed JSON: ") + e.what();
        return false;
    }

    Json& root() { return root_; }
    std::string& error() { return error_; }

private:
    static constexpr size_t kIndexFrom = 8; // fewer members are compared pairwise

    struct Frame {
        Json* target;
        bool object;
        std::vector<std::pair<std::string, Json>> members; // of an object, until it closes
    };

    bool Open(Json&& empty) {
        if (static_cast<int>(frames_.size()) >= maxDepth_) {
            error_ = "JSON nesting is deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        const bool object = empty.is_object();
        Json* target = Place(std::move(empty));
        frames_.push_back(Frame{target, object, {}});
        return true;
    }

    // Where a new value goes: the root, the end of the open array, or the open object's member of
    // the last key. The open containers' storage does not move while a value inside them is open.
    Json* Place(Json&& value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& f = frames_.back();
        if (!f.object) {
            auto& array = f.target->get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        f.members.emplace_back(std::move(key_), std::move(value));
        return &f.members.back().second;
    }

    // A key given again passes its value to the first member of that key and is dropped (the
    // answer marks the dropped members; empty when there are none).
    static std::vector<bool> Deduplicate(std::vector<std::pair<std::string, Json>>& members) {
        std::vector<bool> dropped;
        auto drop = [&](size_t first, size_t again) {
            members[first].second = std::move(members[again].second);
            if (dropped.empty()) dropped.resize(members.size(), false);
            dropped[again] = true;
        };
        if (members.size() < kIndexFrom) {
            for (size_t i = 1; i < members.size(); ++i)
                for (size_t k = 0; k < i; ++k)
                    if ((dropped.empty() || !dropped[k]) && members[k].first == members[i].first) {
                        drop(k, i);
                        break;
                    }
            return dropped;
        }
        // Open addressing over member indices: no allocation per key, unlike a node-based map.
        size_t capacity = 16;
        while (capacity < members.size() * 2)
            capacity *= 2;
        constexpr uint32_t kEmpty = UINT32_MAX;
        std::vector<uint32_t> slots(capacity, kEmpty);
        std::vector<size_t> hashes(members.size());
        const std::hash<std::string_view> hash;
        for (size_t i = 0; i < members.size(); ++i) {
            hashes[i] = hash(members[i].first);
            for (size_t at = hashes[i] & (capacity - 1);; at = (at + 1) & (capacity - 1)) {
                const uint32_t k = slots[at];
                if (k == kEmpty) {
                    slots[at] = static_cast<uint32_t>(i);
                    break;
                }
                if (hashes[k] == hashes[i] && members[k].first == members[i].first) {
                    drop(k, i);
                    break;
                }
            }
        }
        return dropped;
    }

    const int maxDepth_;
    Json root_;
    std::vector<Frame> frames_;
    std::string key_;
    std::string error_;
};

void AppendString(std::string_view s, std::string& out, size_t budget) {
    const size_t room = budget >= out.size() ? budget - out.size() + 1 : 1;
    out += Json(std::string(s.substr(0, room))).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes the value as dump() would until more than `budget` characters are out. Every level writes a
// bracket before it descends, so the recursion is no deeper than the budget.
void AppendExcerpt(const Json& value, std::string& out, size_t budget) {
    if (out.size() > budget) return;
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
            if (out.size() > budget) return;
            if (!first) out += ',';
            first = false;
            AppendString(key, out, budget);
            out += ':';
            AppendExcerpt(member, out, budget);
        }
        out += '}';
        return;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& element : value.get_ref<const Json::array_t&>()) {
            if (out.size() > budget) return;
            if (!first) out += ',';
            first = false;
            AppendExcerpt(element, out, budget);
        }
        out += ']';
        return;
    }
    case Json::value_t::string:
        AppendString(value.get_ref<const std::string&>(), out, budget);
        return;
    default:
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
}

} // namespace

JsonReader::Result JsonReader::Parse(std::string_view text, int maxDepth) {
    Builder builder(maxDepth);
    Result result;
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
    if (ok) {
        result.value = std::move(builder.root());
    } else {
        result.error = std::move(builder.error());
        if (result.error.empty()) result.error = "malformed JSON";
    }
    return result;
}

std::string JsonReader::Excerpt(const Json& value, size_t maxChars) {
    std::string out;
    AppendExcerpt(value, out, maxChars);
    if (out.size() > maxChars) out = out.substr(0, maxChars >= 3 ? maxChars - 3 : 0) + "...";
    return out;
}

} // namespace Engine
