/*
 * Turns a property-list dictionary into a flat map from key to text using libplist. The parsed
 * tree is owned by a guard, while the strings and the iterator that the library allocates are
 * freed by hand.
 */
#include "sdk/ads/LocalConfiguration.h"

#include "engine/text/Format.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <plist/plist.h>

namespace Quarlo::VarozIrivez {

namespace {

// Nested dictionaries, arrays and other unlisted types give an empty text, so their key stays in
// the map.
std::string ValueText(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
        char* value = nullptr;
        plist_get_string_val(node, &value);
        std::string text = value ? value : "";
        std::free(value);
        return text;
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value ? "TRUE" : "FALSE";
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        // A stored -1 is read as 18446744073709551615, which is above the int64_t maximum, and is
        // written as "-1".
        plist_get_uint_val(node, &value);
        // Negative integers come back as their two's complement.
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Engine::Invariant::ToString(static_cast<int64_t>(value));
        return Engine::Invariant::ToString(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return Engine::Invariant::ToString(value);
    }
    default:
        return {};
    }
}

} // namespace

std::optional<std::map<std::string, std::string>> ParseLocalConfiguration(const std::string& text) {
    // libplist takes a 32-bit length, so a longer text would be cut short by the cast below.
    if (text.empty() || text.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(text.data(), static_cast<uint32_t>(text.size()), &root);
    if (!root) return std::nullopt;
    // Frees the whole tree on every return from here on.
    std::unique_ptr<void, void (*)(plist_t)> guard(root, plist_free);
    if (plist_get_node_type(root) != PLIST_DICT) return std::nullopt;
    std::map<std::string, std::string> out;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(root, &it);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(root, it, &key, &value);
        if (!key) break;
        out[key] = value ? ValueText(value) : std::string();
        // The key is a copy owned by the caller; the value node still belongs to the tree and must
        // not be freed here.
        std::free(key);
    }
    std::free(it);
    return out;
}

} // namespace Quarlo::VarozIrivez
