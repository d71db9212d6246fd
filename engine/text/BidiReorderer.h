#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct UBiDi;

namespace Engine::Text {

// Logical-to-visual reordering for display: Arabic letters are shaped to their presentation forms
// (lam-alef ligatures included, in logical order), then each line-feed-separated paragraph is reordered
// on its own by the Unicode bidirectional algorithm with mirroring, its base level taken from its first
// strong character. No line breaking. One bidi object, sized at construction, serves every paragraph up
// to that length; a longer one gets a temporary object.
class BidiReorderer {
public:
    explicit BidiReorderer(int32_t capacity = 4096);
    ~BidiReorderer();
    BidiReorderer(const BidiReorderer&) = delete;
    BidiReorderer& operator=(const BidiReorderer&) = delete;

    // False when the bidi object could not be opened; SetupError says why.
    bool IsReady() const { return bidi_ != nullptr; }
    const std::string& SetupError() const { return error_; }

    // The visual form; the text unchanged when the component is not ready or a step fails.
    std::u16string Reorder(std::u16string_view logical);

    // Arabic shaping alone (logical order kept).
    static std::u16string Shape(std::u16string_view logical);

    // Makes the next construction fail, for tests of the failure path.
    static void FailNextSetupForTests(bool fail);

private:
    bool ReorderParagraph(std::u16string_view paragraph, std::u16string& out);

    UBiDi* bidi_ = nullptr;
    int32_t capacity_ = 0;
    std::string error_;
    std::u16string scratch_;
};

} // namespace Engine::Text
