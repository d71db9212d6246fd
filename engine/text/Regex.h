#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine::Text {

// A Unicode regular expression (ICU syntax), compiled once. Not for concurrent use of one object.
class Regex {
public:
    // Throws std::invalid_argument when the pattern does not compile.
    explicit Regex(std::u16string_view pattern);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    bool IsMatch(std::u16string_view text) const;
    // Every match replaced by the literal `replacement`.
    std::u16string Replace(std::u16string_view text, std::u16string_view replacement = {}) const;

private:
    struct Pattern;
    std::unique_ptr<Pattern> pattern_;
};

} // namespace Engine::Text
