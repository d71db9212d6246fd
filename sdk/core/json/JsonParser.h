#pragma once

#include "sdk/core/json/PropertyTree.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Velmora::Serialization::Json {

// JSON text to property tree and back. Objects become sub-trees, arrays sub-trees with sequential
// layout and keys "0", "1", ...; every other value becomes a JsonProperty holding its text.
class JsonParser {
public:
    static constexpr int MaxDepth = 256;

    // Reads the first object or array at or after `startIndex`; text after it is ignored. An empty
    // (or blank) text gives an empty tree. `endIndex` is the index of the closing bracket. Malformed
    // text, nesting deeper than MaxDepth, unterminated text and a key twice in one object throw
    // InvalidJsonFormatException.
    static std::shared_ptr<PropertyTree> ParseJsonToPropertyTree(std::string_view text, size_t startIndex,
                                                                 size_t& endIndex);
    static std::shared_ptr<PropertyTree> ParseJsonToPropertyTree(std::string_view text);

    // Compact text: leaves in insertion order, then sub-trees in insertion order, no whitespace.
    static std::string GetJsonFromPropertyTree(const PropertyTree& tree);
    static void AppendJson(std::string& out, const PropertyTree& tree);

private:
    class Reader;
    static bool AddParsed(PropertyTree& tree, std::string&& key, PropertyTree::PropertyPtr&& leaf) {
        return tree.TryAddParsed(std::move(key), std::move(leaf));
    }
    static bool AddParsed(PropertyTree& tree, std::string&& key, PropertyTree::TreePtr&& sub) {
        return tree.TryAddParsed(std::move(key), std::move(sub));
    }
};

} // namespace Velmora::Serialization::Json
