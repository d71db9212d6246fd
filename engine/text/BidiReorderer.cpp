/*
 * Turns text from logical into visual order with ICU. Reorder shapes the whole text, then splits
 * it at line feeds and has ReorderParagraph append each line to one output string. The bidi object
 * is opened once and reused by all lines that fit its capacity. If setup or any line fails, the
 * caller gets the original text back instead of a partial result.
 */
#include "engine/text/BidiReorderer.h"

#include <atomic>
#include <unicode/ubidi.h>
#include <unicode/ushape.h>
#include <unicode/utypes.h>

namespace Engine::Text {

namespace {
std::atomic<bool> failNextSetup = false;

const UChar* U(const char16_t* p) { return reinterpret_cast<const UChar*>(p); }
UChar* U(char16_t* p) { return reinterpret_cast<UChar*>(p); }
} // namespace

void BidiReorderer::FailNextSetupForTests(bool fail) { failNextSetup = fail; }

BidiReorderer::BidiReorderer(int32_t capacity) : capacity_(capacity) {
    // The exchange clears the flag, so one request fails just one construction.
    if (failNextSetup.exchange(false)) {
        error_ = "the bidi object could not be allocated (test)";
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    // With a positive capacity ICU rejects longer text on this object, which is why
    // ReorderParagraph opens a temporary one.
    bidi_ = ubidi_openSized(capacity, 0, &status);
    if (U_FAILURE(status)) {
        if (bidi_) ubidi_close(bidi_);
        bidi_ = nullptr;
        error_ = u_errorName(status);
    }
    scratch_.reserve(static_cast<size_t>(capacity) * 2);
}

BidiReorderer::~BidiReorderer() {
    if (bidi_) ubidi_close(bidi_);
}

std::u16string BidiReorderer::Shape(std::u16string_view logical) {
    if (logical.empty()) return {};
    const uint32_t options = U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_GROW_SHRINK | U_SHAPE_TEXT_DIRECTION_LOGICAL;
    std::u16string out(logical.size(), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = u_shapeArabic(U(logical.data()), static_cast<int32_t>(logical.size()), U(out.data()),
                              static_cast<int32_t>(out.size()), options, &status);
    // On overflow n is the length needed, so one retry at that size is enough.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(static_cast<size_t>(n));
        status = U_ZERO_ERROR;
        n = u_shapeArabic(U(logical.data()), static_cast<int32_t>(logical.size()), U(out.data()),
                          static_cast<int32_t>(out.size()), options, &status);
    }
    if (U_FAILURE(status)) return std::u16string(logical);
    // The result can be shorter than the input, as when lam and alef merge into one ligature.
    out.resize(static_cast<size_t>(n));
    return out;
}

bool BidiReorderer::ReorderParagraph(std::u16string_view paragraph, std::u16string& out) {
    if (paragraph.empty()) return true;
    UBiDi* bidi = bidi_;
    UBiDi* temporary = nullptr;
    UErrorCode status = U_ZERO_ERROR;
    if (static_cast<int32_t>(paragraph.size()) > capacity_) {
        // If this returns null, ubidi_setPara reports an illegal argument and the method returns
        // false.
        temporary = ubidi_open();
        bidi = temporary;
    }
    // The first strongly directional character sets the line's base direction; without one it is
    // left to right.
    ubidi_setPara(bidi, U(paragraph.data()), static_cast<int32_t>(paragraph.size()), UBIDI_DEFAULT_LTR,
                  nullptr, &status);
    bool ok = U_SUCCESS(status);
    if (ok) {
        // Mirroring keeps the length; removing nothing keeps it at most the paragraph's length.
        const size_t at = out.size();
        out.resize(at + paragraph.size());
        int32_t n = ubidi_writeReordered(bidi, U(out.data() + at), static_cast<int32_t>(paragraph.size()),
                                         UBIDI_DO_MIRRORING, &status);
        ok = U_SUCCESS(status);
        // With 6 units already in out and a line of 4, out grows to 10 and is then cut to 6 + n,
        // or back to 6 on failure.
        out.resize(ok ? at + static_cast<size_t>(n) : at);
    }
    if (temporary) ubidi_close(temporary);
    return ok;
}

std::u16string BidiReorderer::Reorder(std::u16string_view logical) {
    if (!bidi_ || logical.empty()) return std::u16string(logical);
    // Shaping comes first because letter forms depend on the neighbours in logical order. The
    // string must outlive rest, which points into it.
    const std::u16string shaped = Shape(logical);
    std::u16string out;
    out.reserve(shaped.size());
    std::u16string_view rest(shaped);
    while (true) {
        const size_t lf = rest.find(u'\n');
        if (!ReorderParagraph(rest.substr(0, lf), out)) return std::u16string(logical);
        // The last line ends the loop even when empty: "ab\n" gives "ab", the line feed, then an
        // empty line that adds nothing.
        if (lf == std::u16string_view::npos) break;
        out.push_back(u'\n');
        rest.remove_prefix(lf + 1);
    }
    return out;
}

} // namespace Engine::Text
