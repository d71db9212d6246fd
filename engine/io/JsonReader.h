#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine {

// JSON read from outside the program (content files, the plug-ins' files). nlohmann's own parse
// builds ordered objects by searching their keys on every insert, quadratic in the keys of one
// object, and the library walks values recursively when it writes or compares them, so a deep value
// exhausts the stack. This reader builds the same ordered values in linear time and refuses nesting
// deeper than MaxDepth.
class JsonReader {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int MaxDepth = 256;

    struct Result {
        Json value;
        std::string error; // empty when the text was read
        bool ok() const { return error.empty(); }
    };

    // The value of the whole text. A key given twice keeps its first place and its last value, as
    // nlohmann's parse does. Errors: the parser's message, or "nesting is deeper than 256 levels".
    static Result Parse(std::string_view text, int maxDepth = MaxDepth);

    // A short quote of a value for messages, as it would be written (strings quoted and escaped),
    // cut to maxChars with "..." at the end. Only as much of the value as the quote shows is visited.
    static std::string Excerpt(const Json& value, size_t maxChars = 60);
};

} // namespace Engine
