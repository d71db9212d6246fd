/*
 * Moves the fields of reflected objects to and from JSON. Reading is one set of templates over two
 * kinds of value: a parsed JSON document, and a view into raw text that was checked once in full,
 * so a record can be read without building a document. A failure inside the templates is thrown
 * with the path of the value and becomes a message at the entry points. Writing goes straight to
 * text, and the calls that return a document parse that text. The kind of a type picks the case on
 * both sides, so a new kind needs one in Read and one in WriteText.
 */
#include "engine/reflection/FieldJson.h"

#include "engine/io/JsonReader.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace Engine {

namespace {

using Json = FieldJson::Json;

// ---------------------------------------------------------------------------------------------------
// Paths of values ("SkinsList[1].AdsWatched"), kept as a chain on the stack and spelled out only for a
// message.

struct Path {
    // Prefix and Whole are roots without a parent. The other kinds are made from an existing Path
    // and rely on `parent` being set.
    enum class Kind : uint8_t { Prefix, Whole, Field, Index, Key };
    // Borrowed, as is `text`: a Path must not outlive the Path it was made from or the key it
    // views. The readers keep to this by passing paths only down the call stack.
    const Path* parent = nullptr;
    Kind kind = Kind::Prefix;
    std::string_view text;
    size_t index = 0;

    // The fields of the top object: their paths are `prefix` + name ("" or "a.b.").
    static Path Prefix(std::string_view prefix) { return {nullptr, Kind::Prefix, prefix, 0}; }
    // A value whose own path is `path`.
    static Path Whole(std::string_view path) { return {nullptr, Kind::Whole, path, 0}; }
    Path Field(std::string_view name) const { return {this, Kind::Field, name, 0}; }
    Path Index(size_t i) const { return {this, Kind::Index, {}, i}; }
    Path Key(std::string_view key) const { return {this, Kind::Key, key, 0}; }

    // Builds the text from the root down by recursion. Prefix "a.b." with Field "items" and Index
    // 1 gives a.b.items[1], and a map key is added in brackets and quotes.
    std::string str() const {
        switch (kind) {
        case Kind::Prefix:
            // The top object itself is named without the dot that ends its prefix: "a.b." gives
            // "a.b".
            return std::string(!text.empty() && text.back() == '.' ? text.substr(0, text.size() - 1) : text);
        case Kind::Whole:
            return std::string(text);
        case Kind::Field:
            // The prefix brings its own dot, or is empty, so none is added here.
            if (parent->kind == Kind::Prefix) return std::string(parent->text) + std::string(text);
            return parent->str() + "." + std::string(text);
        case Kind::Index:
            return parent->str() + "[" + std::to_string(index) + "]";
        case Kind::Key:
            return parent->str() + "[\"" + std::string(text) + "\"]";
        }
        return {};
    }
};

// Not derived from std::exception, so only a handler for this very type catches it. ReadTopFields
// and ReadValue have one.
struct ReadError {
    std::string path;
    std::string what;
};

// The path is spelled out before the throw, because unwinding destroys the stack frames that hold
// the chain.
[[noreturn]] void Fail(const Path& path, std::string what) {
    throw ReadError{path.str(), std::move(what)};
}

std::string Message(const std::string& path, const std::string& what) {
    return path.empty() ? what : "field '" + path + "': " + what;
}

// Strips spaces and tabs only, which is what may surround the names in a list of flags. Text of
// nothing else gives an empty string.
std::string Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return std::string(s.substr(a, b - a + 1));
}

// ---------------------------------------------------------------------------------------------------
// JSON text. Text is first checked whole, exactly as strictly as the JSON library reads it; after that
// a TextValue views one value of it and answers the questions the reader asks of a document value.

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// May return s.size(), so a caller must test the bound before it indexes, unless the text has
// already passed IsJsonText and something is known to follow.
size_t SkipBlanks(std::string_view s, size_t i) {
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return i;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hex digits at s[i]; -1 when they are not.
int Hex4(std::string_view s, size_t i) {
    // An escape cut off by the end of the text fails here, before any digit is read.
    if (i + 4 > s.size()) return -1;
    int v = 0;
    for (size_t k = i; k < i + 4; ++k) {
        const int h = HexValue(s[k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

// The length of the well-formed UTF-8 sequence at s[i] (no overlong forms, surrogates or values above
// U+10FFFF); 0 when there is none.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned c = b(i);
    if (c < 0x80) return 1;
    size_t n;
    // Only the second byte ever has a narrower range than 80..BF. After E0 it starts at A0, since
    // E0 80..9F would spell values below U+0800 in three bytes; after ED it stops at 9F, where the
    // surrogates begin; F0 and F4 are narrowed in the same way.
    unsigned lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out, as they could only begin overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its later bytes are touched.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

// A string starting at s[i] ('"'); moves i past its closing quote.
bool CheckString(std::string_view s, size_t& i) {
    // The caller has already seen the opening quote. On failure `i` stays wherever the fault was
    // found, so it is of use only after a true result.
    ++i;
    while (i < s.size()) {
        const char c = s[i];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x80 && c != '"' && c != '\\') { // plain ASCII, the common case
            ++i;
            continue;
        }
        if (c == '"') {
            ++i;
            return true;
        }
        // JSON wants control characters escaped, so a raw line break or tab inside a string is an
        // error.
        if (static_cast<unsigned char>(c) < 0x20) return false;
        if (c == '\\') {
            if (i + 1 >= s.size()) return false;
            const char e = s[i + 1];
            if (e == 'u') {
                const int u = Hex4(s, i + 2);
                if (u < 0) return false;
                // Moves past the six characters of the escape first, so that the tests below find
                // the second half of a pair at s[i].
                i += 6;
                // A low surrogate is valid only directly after a high one, and that case is
                // consumed below, so one met here stands alone.
                if (u >= 0xDC00 && u <= 0xDFFF) return false;
                if (u >= 0xD800 && u <= 0xDBFF) {
                    if (i + 1 >= s.size() || s[i] != '\\' || s[i + 1] != 'u') return false;
                    const int low = Hex4(s, i + 2);
                    // Also catches the -1 that Hex4 gives for bad digits, since it is below
                    // 0xDC00.
                    if (low < 0xDC00 || low > 0xDFFF) return false;
                    i += 6;
                }
                continue;
            }
            // strchr also finds the terminating zero of its list, so a zero byte after the
            // backslash has to be refused by itself.
            if (!std::strchr("\"\\/bfnrt", e) || e == '\0') return false;
            i += 2;
            continue;
        }
        const size_t n = Utf8Length(s, i);
        if (n == 0) return false;
        i += n;
    }
    // The text ended before a closing quote.
    return false;
}

// A number starting at s[i]: JSON's grammar, and finite as a double.
bool CheckNumber(std::string_view s, size_t& i) {
    // The caller guarantees that s[i] exists and is '-' or a digit. What follows the number is not
    // looked at here; the caller refuses anything that is not a separator or a closing bracket.
    const size_t start = i;
    auto digits = [&] {
        const size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i > from;
    };
    if (s[i] == '-') ++i;
    // A leading zero must stand alone. For "01" only the 0 is taken, and the 1 left behind makes
    // IsJsonText fail.
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    bool integer = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) return false;
        integer = false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits()) return false;
        integer = false;
    }
    // Eighteen characters hold at most 18 digits, below the limit of about 9.2e18 for a signed
    // 64-bit integer. Longer integers, and numbers with a fraction or an exponent, go through the
    // parser to find those too large for a double, such as 1e999.
    if (integer && i - start <= 18) return true; // fits 64 bits
    double value;
    return Invariant::TryParse(s.substr(start, i - start), value) == Invariant::ParseResult::Ok;
}

// Whether a character ends a number or a literal.
bool EndsScalar(char c) {
    return c == ',' || c == ']' || c == '}' || IsBlank(c);
}

// Where each string and container of checked text ends (the offset just past it), by the offset it
// starts at, so that reading never scans a value twice to find its end.
struct CheckedText {
    std::string_view text;
    // One slot for each byte of text, but only those at the start of a string, object or array
    // mean anything; the rest may hold values from an earlier text. For {"a":[1]} the slots 0, 1
    // and 5 hold 9, 4 and 8.
    std::vector<uint32_t> ends;

    // `i` must be the first character of a value or of a key. Numbers and literals have no
    // recorded end, so they are scanned up to the next separator, which is short.
    size_t End(size_t i) const {
        const char c = text[i];
        if (c == '"' || c == '{' || c == '[') return ends[i];
        while (i < text.size() && !EndsScalar(text[i]))
            ++i;
        return i;
    }
};

// Whether `s` is exactly one JSON value with blanks around it (a byte-order mark may lead); fills
// `checked` for it.
bool IsJsonText(std::string_view s, CheckedText& checked) {
    // The ends are stored as 32-bit offsets. Longer text is turned down here, and ReadFieldsText
    // then hands it to the JSON library.
    if (s.size() >= UINT32_MAX) return false;
    // Only a view is kept, so the caller's text must live as long as `checked` is read.
    checked.text = s;
    checked.ends.resize(s.size());
    // Takes keys and string values alike. It tests the bound and the opening quote itself, as a
    // key is expected at places where anything may stand.
    auto string = [&](size_t& i) {
        const size_t start = i;
        if (i >= s.size() || s[i] != '"' || !CheckString(s, i)) return false;
        checked.ends[start] = static_cast<uint32_t>(i);
        return true;
    };
    size_t i = s.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    // An explicit stack in place of recursion, so deep nesting costs heap memory and not call
    // stack.
    std::vector<size_t> open; // where the enclosing '{' and '[' are
    // Each pass reads the start of one value. Opening a container that has content goes round
    // again for its first child; any completed value drops into the inner loop, which decides what
    // may come next.
    for (;;) {
        // A value.
        i = SkipBlanks(s, i);
        if (i >= s.size()) return false;
        const char c = s[i];
        if (c == '{' || c == '[') {
            open.push_back(i);
            i = SkipBlanks(s, i + 1);
            // An empty container is complete at once and is treated like a scalar from here on.
            if (i < s.size() && s[i] == (c == '{' ? '}' : ']')) {
                checked.ends[open.back()] = static_cast<uint32_t>(++i);
                open.pop_back();
            } else if (c == '{') {
                // An object's first key and colon are consumed here, so the next pass always
                // begins at a value.
                if (!string(i)) return false;
                i = SkipBlanks(s, i);
                if (i >= s.size() || s[i] != ':') return false;
                ++i;
                continue;
            } else {
                continue;
            }
        } else if (c == '"') {
            if (!string(i)) return false;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            if (!CheckNumber(s, i)) return false;
        } else if (s.substr(i, 4) == "true" || s.substr(i, 4) == "null") {
            // Only the letters are matched. In a word such as "trueish" the remaining letters are
            // refused by the inner loop.
            i += 4;
        } else if (s.substr(i, 5) == "false") {
            i += 5;
        } else {
            return false;
        }
        // What follows a value: a separator, or the ends of containers.
        for (;;) {
            i = SkipBlanks(s, i);
            // With no container open the top value is complete, and only blanks may remain. A bare
            // number or string passes too; whether an object is required is for the caller to
            // test.
            if (open.empty()) return i == s.size();
            if (i >= s.size()) return false;
            const bool inObject = s[open.back()] == '{';
            if (s[i] == ',') {
                // After a comma an object needs a key, and an array goes back to the outer loop
                // for a value. A trailing comma as in [1,] therefore fails there on the bracket.
                i = SkipBlanks(s, i + 1);
                if (inObject) {
                    if (!string(i)) return false;
                    i = SkipBlanks(s, i);
                    if (i >= s.size() || s[i] != ':') return false;
                    ++i;
                }
                break;
            }
            // The bracket must match the innermost open container, so [1} is refused.
            if (s[i] != (inObject ? '}' : ']')) return false;
            // Stepping first makes the stored end the offset just past the bracket. The loop then
            // goes on, because the closed container is itself a value inside its parent.
            checked.ends[open.back()] = static_cast<uint32_t>(++i);
            open.pop_back();
        }
    }
}

// The text of a checked string literal (with its quotes).
void Unescape(std::string_view literal, std::string& out) {
    // Relies on CheckString having accepted the literal: neither the character after a backslash
    // nor the hex digits are tested again. `out` must not be the storage that `literal` views, as
    // it is cleared first.
    out.clear();
    const std::string_view s = literal.substr(1, literal.size() - 2);
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            // Copies everything up to the next backslash in one piece; without one, find gives
            // npos and min turns it into the end.
            const size_t run = std::min(s.find('\\', i), s.size());
            out.append(s.substr(i, run - i));
            // One short of the backslash, because the loop adds one.
            i = run - 1;
            continue;
        }
        const char e = s[++i];
        switch (e) {
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            uint32_t cp = static_cast<uint32_t>(Hex4(s, i + 1));
            // `i` was on the 'u' and is now on the last hex digit, with the loop's step leading
            // past it.
            i += 4;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                // From the last digit of the first half, the second backslash is at i + 1, its 'u'
                // at i + 2 and its digits at i + 3.
                const uint32_t low = static_cast<uint32_t>(Hex4(s, i + 3));
                // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200,
                // which is U+1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 6;
            }
            AppendUtf8(out, cp);
            break;
        }
        default:
            // The quote, the backslash and the slash stand for themselves.
            out += e;
            break;
        }
    }
}

// A small view of one value, with the method names of the JSON library so that the same templates
// accept either. The first character alone decides the type, which holds only because the text was
// checked beforehand. The CheckedText and its text must outlive it.
class TextValue {
public:
    TextValue(const CheckedText& doc, size_t begin) : doc_(&doc), begin_(begin) {
        raw_ = doc.text.substr(begin, doc.End(begin) - begin);
    }
    std::string_view raw() const { return raw_; }
    const CheckedText& doc() const { return *doc_; }
    size_t begin() const { return begin_; }

    bool is_null() const { return raw_[0] == 'n'; }
    bool is_boolean() const { return raw_[0] == 't' || raw_[0] == 'f'; }
    bool is_string() const { return raw_[0] == '"'; }
    bool is_array() const { return raw_[0] == '['; }
    bool is_object() const { return raw_[0] == '{'; }
    bool is_number() const { return raw_[0] == '-' || (raw_[0] >= '0' && raw_[0] <= '9'); }
    // An integer literal that fits 64 bits (a bigger one reads as a floating-point number).
    bool is_number_integer() const {
        if (!is_number()) return false;
        for (char c : raw_)
            if (c == '.' || c == 'e' || c == 'E') return false;
        // The sign picks the type to try, so integers from -2^63 up to 2^64 - 1 count.
        // 18446744073709551616 is one too large and is left to be read as a double.
        if (raw_[0] == '-') {
            int64_t v;
            return std::from_chars(raw_.data(), raw_.data() + raw_.size(), v).ec == std::errc();
        }
        uint64_t v;
        return std::from_chars(raw_.data(), raw_.data() + raw_.size(), v).ec == std::errc();
    }
    bool is_number_unsigned() const { return raw_[0] != '-' && is_number_integer(); }

    template <class T> T get() const {
        if constexpr (std::is_same_v<T, bool>) {
            return raw_[0] == 't';
        } else if constexpr (std::is_same_v<T, std::string>) {
            std::string out;
            Unescape(raw_, out);
            return out;
        } else if constexpr (std::is_same_v<T, double>) {
            double v = 0;
            Invariant::TryParse(raw_, v);
            return v;
        } else {
            // Callers ask is_number_integer or is_number_unsigned first, so the conversion result
            // is not examined; text that does not fit would leave 0.
            T v{};
            std::from_chars(raw_.data(), raw_.data() + raw_.size(), v);
            return v;
        }
    }

private:
    const CheckedText* doc_;
    size_t begin_;
    std::string_view raw_;
};

// The questions the reader asks, for a document value and for a text value alike.

template <class F> void ForEachElement(const Json& j, F&& f) {
    for (size_t i = 0; i < j.size(); ++i)
        f(i, j[i]);
}
template <class F> void ForEachElement(const TextValue& j, F&& f) {
    const CheckedText& doc = j.doc();
    const std::string_view s = doc.text;
    // Bounds are not tested in this walk: in checked text a value, a comma or the closing bracket
    // always follows the blanks.
    size_t i = SkipBlanks(s, j.begin() + 1);
    if (s[i] == ']') return;
    for (size_t index = 0;; ++index) {
        const TextValue element(doc, i);
        f(index, element);
        // The element already knows its length, from the recorded end if it is a container, so
        // nested content is jumped over without being scanned.
        i = SkipBlanks(s, i + element.raw().size());
        if (s[i] != ',') return;
        i = SkipBlanks(s, i + 1);
    }
}

size_t ElementCount(const Json& j) {
    return j.size();
}
size_t ElementCount(const TextValue& j) {
    // Walks the whole array, unlike the document version, so it is better called once than in a
    // loop.
    size_t n = 0;
    ForEachElement(j, [&](size_t, const TextValue&) { ++n; });
    return n;
}

template <class F> void ForEachMember(const Json& j, F&& f) {
    for (const auto& [key, value] : j.items())
        f(std::string_view(key), value);
}
template <class F> void ForEachMember(const TextValue& j, F&& f) {
    const CheckedText& doc = j.doc();
    const std::string_view s = doc.text;
    size_t i = SkipBlanks(s, j.begin() + 1);
    if (s[i] == '}') return;
    // Shared by all members: a key with escapes is a view into this buffer and lasts only until
    // the next such key. A callback that wants to keep a key must copy it.
    std::string unescaped;
    for (;;) {
        const size_t keyEnd = doc.ends[i];
        // The end lies past the closing quote, so two characters go for the quotes: the key "ab"
        // at offset 1 ends at 5, which leaves 5 - 1 - 2 = 2 characters.
        std::string_view key = s.substr(i + 1, keyEnd - i - 2);
        bool escaped = false;
        for (char c : key)
            escaped |= c == '\\';
        // A key without a backslash is used directly from the text, with no copy.
        if (escaped) {
            Unescape(s.substr(i, keyEnd - i), unescaped);
            key = unescaped;
        }
        i = SkipBlanks(s, SkipBlanks(s, keyEnd) + 1); // past ':'
        const TextValue value(doc, i);
        // A key that is repeated in the text reaches the callback once for each occurrence, in
        // order, whereas a document holds it once.
        f(key, value);
        i = SkipBlanks(s, i + value.raw().size());
        if (s[i] != ',') return;
        i = SkipBlanks(s, i + 1);
    }
}

const Json* FindMember(const Json& j, std::string_view key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
// The last of repeated keys, as the JSON library keeps it.
std::optional<TextValue> FindMember(const TextValue& j, std::string_view key) {
    // The walk does not stop at the first match, since a later one replaces it. The stored value
    // stays good after the walk because it views the document and not the loop's variables.
    std::optional<TextValue> found;
    ForEachMember(j, [&](std::string_view k, const TextValue& v) {
        if (k == key) found = v;
    });
    return found;
}

const Json& AsJson(const Json& j) {
    return j;
}
Json AsJson(const TextValue& j) {
    // Strings are unescaped directly and null needs no parsing; everything else goes through the
    // library. This builds a real document value, so it is kept for error messages and for the
    // readRef hook.
    if (j.is_string()) return j.get<std::string>();
    if (j.is_null()) return nullptr;
    return Json::parse(j.raw());
}

std::string Got(const Json& j) {
    return ", got " + FieldJson::Quote(j);
}
std::string Got(const TextValue& j) {
    // A long value is quoted from its text: rebuilding a deeply nested one only to print its start
    // would recurse as deep as it nests.
    if (j.raw().size() > 4096) return ", got " + std::string(j.raw().substr(0, 57)) + "...";
    return Got(AsJson(j));
}

// ---------------------------------------------------------------------------------------------------
// Reading, from a document or from text.

template <class V> double ReadFinite(const V& j, const Path& path, const char* expected) {
    if (!j.is_number()) Fail(path, std::string("expected ") + expected + Got(j));
    double x = j.template get<double>();
    // Checked text cannot hold a number that is not finite, but a document built in code can
    // contain NaN or infinity.
    if (!std::isfinite(x)) Fail(path, "expected a finite number" + Got(j));
    return x;
}

template <class V> float ReadFloat(const V& j, const Path& path) {
    double x = ReadFinite(j, path, "a number");
    // Tested while the value is still a double: 1e39 is a fine double but lies beyond the float
    // maximum of about 3.4e38, and casting it would not give a usable number.
    if (std::fabs(x) > std::numeric_limits<float>::max()) Fail(path, "number out of range for a float" + Got(j));
    return static_cast<float>(x);
}

template <class I, class V> I ReadInteger(const V& j, const Path& path) {
    if (!j.is_number_integer()) Fail(path, "expected an integer" + Got(j));
    bool fits;
    I out{};
    // Values of 2^63 and more fit only the unsigned type, so the two ranges are handled apart.
    // 3000000000 passes for a uint32_t, but for an int32_t it exceeds 2147483647 and fails.
    if (j.is_number_unsigned()) {
        uint64_t u = j.template get<uint64_t>();
        fits = u <= static_cast<uint64_t>(std::numeric_limits<I>::max());
        // The cast may wrap, but a value that does not fit is never returned.
        out = static_cast<I>(u);
    } else {
        int64_t i = j.template get<int64_t>();
        if constexpr (std::is_signed_v<I>) {
            fits = i >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
                   i <= static_cast<int64_t>(std::numeric_limits<I>::max());
        } else {
            // A document may store a positive number as signed, so this branch accepts those and
            // refuses only negative or oversized ones.
            fits = i >= 0 && static_cast<uint64_t>(i) <= static_cast<uint64_t>(std::numeric_limits<I>::max());
        }
        out = static_cast<I>(i);
    }
    if (!fits) Fail(path, "integer out of range" + Got(j));
    return out;
}

template <size_t N, class V> void ReadFloats(const V& j, const Path& path, const char* what, float* out[N]) {
    // The count is settled before any number is stored. `out` points at the parts of a temporary
    // in Read, so a bad element midway leaves the real field as it was.
    if (!j.is_array() || ElementCount(j) != N)
        Fail(path, "expected " + std::string(what) + " as an array of " + std::to_string(N) + " numbers" + Got(j));
    ForEachElement(j, [&](size_t i, const auto& e) { *out[i] = ReadFloat(e, path.Index(i)); });
}

template <class V>
void Read(const TypeDesc& d, void* v, const V& j, const FieldJsonContext& ctx, const Path& path,
          const ClassInfo* held);

const ClassInfo& StructClass(const TypeDesc& d, const FieldJsonContext& ctx, const ClassInfo* held,
                             const Path& path) {
    // `held` is the class the field table already found for the field, and using it saves a
    // registry lookup. Lists and maps pass it down for their elements, so the type is compared
    // before it is trusted to match.
    if (held && held->type() == d.target) return *held;
    const ClassInfo* cls = ctx.registry.Find(d.target);
    if (!cls) Fail(path, "type '" + ctx.registry.NameOf(d.target) + "' is not registered");
    return *cls;
}

// The serializable field named `key`, looked for first where the last one was found: stored text
// lists the fields in their order.
const SerializedField* Lookup(const SerializedFields& table, std::string_view key, size_t& hint) {
    // With fields a, b, c and keys in that order each key is found at the first try; after c the
    // hint is 3 and wraps to 0. An unknown key costs a full round and leaves the hint alone. An
    // empty table skips the loop, so there is no division by zero.
    const size_t n = table.fields.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (hint + k) % n;
        const std::string& name = table.fields[i].field->name();
        if (name.size() == key.size() && std::memcmp(name.data(), key.data(), key.size()) == 0) {
            hint = i + 1;
            return &table.fields[i];
        }
    }
    return nullptr;
}

// Fields that the JSON does not mention keep what the instance holds. An error is thrown at the
// first bad member, with the members before it already written.
template <class V>
void ReadObjectFields(const ClassInfo& cls, void* instance, const V& j, const FieldJsonContext& ctx,
                      const Path& path, bool skipTypeKey) {
    if (!j.is_object()) Fail(path, "expected an object" + Got(j));
    const SerializedFields& table = ctx.registry.SerializedFieldsOf(cls);
    size_t hint = 0;
    ForEachMember(j, [&](std::string_view key, const auto& value) {
        // ReadShared has already used this key to choose the class; without the skip, strict
        // contexts would refuse it as unknown. In a plain struct it is looked up like any other
        // key.
        if (skipTypeKey && key == "$type") return;
        const Path here = path.Field(key);
        const SerializedField* field = Lookup(table, key, hint);
        if (!field) {
            if (ctx.unknownKeysAreErrors) Fail(here, "'" + cls.fullName() + "' has no such field");
            return;
        }
        Read(*field->type, field->Address(instance), value, ctx, here, field->structClass);
    });
}

// Accepts a number, which must be a defined value, or a name. The field is set only at the very
// end, so a failure leaves it unchanged.
template <class V>
void ReadEnum(const TypeDesc& d, void* v, const V& j, const FieldJsonContext& ctx, const Path& path) {
    const EnumInfo* info = ctx.registry.FindEnum(d.target);
    if (!info) Fail(path, "enum type '" + ctx.registry.NameOf(d.target) + "' is not registered");
    int64_t value = 0;
    if (j.is_number_integer()) {
        value = j.is_number_unsigned() ? static_cast<int64_t>(j.template get<uint64_t>())
                                       : j.template get<int64_t>();
        if (!info->IsDefined(value)) Fail(path, "not a value of '" + info->fullName() + "'" + Got(j));
    } else if (j.is_string()) {
        const std::string text = j.template get<std::string>();
        std::vector<std::string> names;
        // For a flags type "A, B|C" is cut at each comma or bar into three trimmed names whose
        // values are combined. The pass at i == text.size() closes the last name.
        if (info->isFlags()) {
            size_t start = 0;
            for (size_t i = 0; i <= text.size(); ++i)
                if (i == text.size() || text[i] == ',' || text[i] == '|') {
                    names.push_back(Trim(std::string_view(text).substr(start, i - start)));
                    start = i + 1;
                }
        } else {
            names.push_back(text);
        }
        // A plain enum brings a single name, and combining it with the initial 0 gives just its
        // value.
        for (const std::string& name : names) {
            auto bit = info->ValueOf(name);
            if (!bit) Fail(path, "not a value of '" + info->fullName() + "'" + Got(j));
            value |= *bit;
        }
    } else {
        Fail(path, "expected a value of '" + info->fullName() + "'" + Got(j));
    }
    d.setEnum(v, value);
}

template <class V>
void ReadShared(const TypeDesc& d, void* v, const V& j, const FieldJsonContext& ctx, const Path& path) {
    if (j.is_null()) {
        d.setShared(v, nullptr, nullptr);
        return;
    }
    if (!j.is_object()) Fail(path, "expected an object or null" + Got(j));
    const ClassInfo* cls = nullptr;
    // "$type" names the class to create, so a pointer to a base can hold a derived object. Without
    // it the declared type itself is created.
    if (auto type = FindMember(j, "$type")) {
        if (!type->is_string()) Fail(path.Field("$type"), "expected a type name" + Got(*type));
        const std::string name = type->template get<std::string>();
        cls = ctx.registry.FindIncludingFormerNames(name);
        if (!cls) Fail(path.Field("$type"), "no type named '" + name + "' is registered");
    } else {
        cls = ctx.registry.Find(d.target);
        if (!cls) Fail(path, "type '" + ctx.registry.NameOf(d.target) + "' is not registered");
    }
    // Kept apart from the object's own address, because in C++ a base part may lie at an offset
    // inside the derived object. The fields are filled through the object as `cls`, and setShared
    // gets both.
    void* asTarget = nullptr;
    std::string error;
    std::shared_ptr<void> object = ctx.registry.CreateShared(*cls, d.target, &asTarget, &error);
    if (!object) Fail(path, error);
    // The object is filled before it is stored, so when a member fails the field still holds its
    // old pointer and the new object is released.
    ReadObjectFields(*cls, object.get(), j, ctx, path, true);
    d.setShared(v, std::move(object), asTarget);
}

// Null reads as an empty string. Numbers and booleans are not converted but refused.
template <class V> void ReadText(std::string& out, const V& j, const Path& path, const char* expected) {
    if (j.is_null())
        out.clear();
    else if (j.is_string())
        out = j.template get<std::string>();
    else
        Fail(path, std::string("expected ") + expected + Got(j));
}

// Throws ReadError when the JSON does not suit the type. `v` must point to exactly the type that
// `d` describes, since the casts check nothing. `held` matters only for structs and for lists and
// maps of them.
template <class V>
void Read(const TypeDesc& d, void* v, const V& j, const FieldJsonContext& ctx, const Path& path,
          const ClassInfo* held) {
    switch (d.kind) {
    case TypeKind::Bool:
        if (!j.is_boolean()) Fail(path, "expected true or false" + Got(j));
        *static_cast<bool*>(v) = j.template get<bool>();
        return;
    case TypeKind::Int32:
        *static_cast<int32_t*>(v) = ReadInteger<int32_t>(j, path);
        return;
    case TypeKind::Int64:
        *static_cast<int64_t*>(v) = ReadInteger<int64_t>(j, path);
        return;
    case TypeKind::UInt32:
        *static_cast<uint32_t*>(v) = ReadInteger<uint32_t>(j, path);
        return;
    case TypeKind::UInt64:
        *static_cast<uint64_t*>(v) = ReadInteger<uint64_t>(j, path);
        return;
    case TypeKind::Float:
        *static_cast<float*>(v) = ReadFloat(j, path);
        return;
    case TypeKind::Double:
        *static_cast<double*>(v) = ReadFinite(j, path, "a number");
        return;
    case TypeKind::String:
        ReadText(*static_cast<std::string*>(v), j, path, "a string");
        return;
    case TypeKind::Enum:
        ReadEnum(d, v, j, ctx, path);
        return;
    // This and the cases like it fill a temporary first, so for [1, "x"] the vector keeps its old
    // value instead of half of the new one.
    case TypeKind::Vector2: {
        Vector2 tmp;
        float* parts[] = {&tmp.x, &tmp.y};
        ReadFloats<2>(j, path, "a Vector2", parts);
        *static_cast<Vector2*>(v) = tmp;
        return;
    }
    case TypeKind::Vector3: {
        Vector3 tmp;
        float* parts[] = {&tmp.x, &tmp.y, &tmp.z};
        ReadFloats<3>(j, path, "a Vector3", parts);
        *static_cast<Vector3*>(v) = tmp;
        return;
    }
    case TypeKind::Vector4: {
        Vector4 tmp;
        float* parts[] = {&tmp.x, &tmp.y, &tmp.z, &tmp.w};
        ReadFloats<4>(j, path, "a Vector4", parts);
        *static_cast<Vector4*>(v) = tmp;
        return;
    }
    case TypeKind::Quaternion: {
        Quaternion tmp;
        float* parts[] = {&tmp.x, &tmp.y, &tmp.z, &tmp.w};
        ReadFloats<4>(j, path, "a Quaternion", parts);
        *static_cast<Quaternion*>(v) = tmp;
        return;
    }
    case TypeKind::Color: {
        Color tmp;
        float* parts[] = {&tmp.r, &tmp.g, &tmp.b, &tmp.a};
        ReadFloats<4>(j, path, "a Color", parts);
        *static_cast<Color*>(v) = tmp;
        return;
    }
    case TypeKind::Rect: {
        Rect tmp;
        float* parts[] = {&tmp.x, &tmp.y, &tmp.width, &tmp.height};
        ReadFloats<4>(j, path, "a Rect", parts);
        *static_cast<Rect*>(v) = tmp;
        return;
    }
    case TypeKind::ObjectRef:
    case TypeKind::AssetRef: {
        // Only text takes this shortcut: a reference given as a string or null goes to readRefName
        // without a document being built, with a null pointer standing for JSON null. Any other
        // shape is rebuilt as a document for readRef.
        if constexpr (std::is_same_v<V, TextValue>) {
            if (ctx.readRefName && (j.is_string() || j.is_null())) {
                std::string name;
                if (j.is_string()) Unescape(j.raw(), name);
                std::string error = ctx.readRefName(d, v, j.is_string() ? &name : nullptr);
                if (!error.empty()) Fail(path, error);
                return;
            }
        }
        // Without a hook nothing can resolve a reference, so even null is an error here.
        if (!ctx.readRef) Fail(path, "references cannot be read here");
        std::string error = ctx.readRef(d, v, AsJson(j), path.str());
        if (!error.empty()) Fail(path, error);
        return;
    }
    case TypeKind::NamedAsset:
        ReadText(d.named(v)->name, j, path, "a name");
        return;
    case TypeKind::List: {
        if (!j.is_array()) Fail(path, "expected an array" + Got(j));
        // Emptied first, so that no old element remains whose fields a partial object could
        // inherit, then sized once before the elements are read into place.
        d.clear(v);
        d.resize(v, ElementCount(j));
        ForEachElement(j, [&](size_t i, const auto& e) { Read(*d.element, d.at(v, i), e, ctx, path.Index(i), held); });
        return;
    }
    case TypeKind::Map: {
        if (!j.is_object()) Fail(path, "expected an object" + Got(j));
        d.clear(v);
        ForEachMember(j, [&](std::string_view key, const auto& value) {
            // The key is copied because its view may last only for this callback. A failure later
            // in the map leaves the entries read so far.
            Read(*d.element, d.entry(v, std::string(key)), value, ctx, path.Key(key), held);
        });
        return;
    }
    case TypeKind::Struct: {
        const ClassInfo& cls = StructClass(d, ctx, held, path);
        ReadObjectFields(cls, v, j, ctx, path, false);
        // Runs after all fields of the struct were read, so inner structs are reported before the
        // one that holds them, and one that failed is not reported. Objects behind shared pointers
        // and the top object do not come through here.
        if (ctx.structRead) ctx.structRead(d, v, path.str());
        return;
    }
    case TypeKind::SharedPtr:
        ReadShared(d, v, j, ctx, path);
        return;
    }
}

// Reads the members of a top object into the fields of an instance, field by field.
template <class V>
std::vector<std::string> ReadTopFields(const ClassInfo& cls, void* instance, const V& object,
                                       const FieldJsonContext& ctx, FieldJson::ReadMode mode,
                                       std::string_view pathPrefix) {
    // Stays empty on success. Field errors are collected here rather than thrown, which lets a bad
    // field be reported while the others are still read.
    std::vector<std::string> errors;
    const Path root = Path::Prefix(pathPrefix);
    if (!object.is_object()) {
        errors.push_back(Message(root.str(), "expected an object of fields" + Got(object)));
        return errors;
    }
    const SerializedFields& table = ctx.registry.SerializedFieldsOf(cls);
    size_t hint = 0;
    // ForEachMember cannot be left early, so this flag turns the remaining members into no-ops.
    bool stopped = false;
    ForEachMember(object, [&](std::string_view key, const auto& value) {
        if (stopped) return;
        const Path here = root.Field(key);
        const SerializedField* field = Lookup(table, key, hint);
        if (!field) {
            if (ctx.unknownKeysAreErrors) {
                errors.push_back(Message(here.str(), "'" + cls.fullName() + "' has no such field"));
                stopped = mode == FieldJson::ReadMode::StopAtFirstError;
            }
            return;
        }
        void* address = field->Address(instance);
        const TypeDesc& type = *field->type;
        try {
            // Only these kinds can be left half read; the others change only once the value fits.
            const bool partial = type.kind == TypeKind::List || type.kind == TypeKind::Map ||
                                 type.kind == TypeKind::Struct;
            // Reads into a separate copy, so a failure deep inside leaves the whole field as it
            // was. A type without create or assign is read in place.
            if (mode == FieldJson::ReadMode::EachFieldWhole && partial && type.create && type.assign) {
                // Owned with the type's own destroy function, so the copy is freed when Read
                // throws as well.
                std::unique_ptr<void, void (*)(void*)> copy(type.create(), type.destroy);
                // Lists and maps need no such start, as reading them begins by clearing.
                if (type.kind == TypeKind::Struct) type.assign(copy.get(), address); // absent fields keep theirs
                Read(type, copy.get(), value, ctx, here, field->structClass);
                type.assign(address, copy.get());
            } else {
                Read(type, address, value, ctx, here, field->structClass);
            }
        } catch (const ReadError& e) {
            // Caught for each field, so the next one can go on. Other exceptions, such as those of
            // a hook, pass through to the caller.
            errors.push_back(Message(e.path, e.what));
            stopped = mode == FieldJson::ReadMode::StopAtFirstError;
        }
    });
    return errors;
}

// ---------------------------------------------------------------------------------------------------
// Writing: compact text, byte for byte what the JSON library's dump() gives for the same document.

// Appends to a string through a cursor: a record is thousands of small pieces, and growing the string
// piece by piece costs more than writing them.
class TextOut {
public:
    // While this object lives, the string is longer than its content and its tail is filler.
    // Capacity the string already owns is used first, so a reserve by the caller saves growth
    // later.
    explicit TextOut(std::string& s) : s_(s), pos_(s.size()) { s_.resize(std::max<size_t>(s_.capacity(), pos_ + 256)); }
    // Cuts the string to what was written, also when an exception passes, in which case the
    // partial text stays. The string must not be read before this has run.
    ~TextOut() { s_.resize(pos_); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    void Put(char c) {
        Room(1);
        s_[pos_++] = c;
    }
    void Put(std::string_view v) {
        // `v` must not view the string being written, as Room may move its storage.
        std::memcpy(Room(v.size()), v.data(), v.size());
        pos_ += v.size();
    }
    // Gives space at the cursor without moving it; after writing there directly, call Advance. The
    // pointer holds only until the next growth. With 256 bytes, the cursor at 250 and 10 wanted,
    // the size doubles to 512.
    char* Room(size_t n) {
        if (pos_ + n > s_.size()) s_.resize(std::max(s_.size() * 2, pos_ + n));
        return &s_[pos_];
    }
    void Advance(size_t n) { pos_ += n; }
private:
    std::string& s_;
    size_t pos_;
};

// Bytes from 0x80 up are excluded not because they are escaped but because they must first be
// checked as UTF-8.
bool NeedsNoEscape(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// Appends straight to a string, for short texts where a cursor does not pay.
struct StringOut {
    std::string& s;
    void Put(char c) { s += c; }
    void Put(std::string_view v) { s.append(v); }
};

template <class Out> void AppendEscaped(Out& out, std::string_view s) {
    out.Put('"');
    size_t i = 0;
    while (i < s.size()) {
        // Most text needs no escape, so the longest plain run is copied in one piece and only the
        // character that ends it is examined.
        size_t run = i;
        while (run < s.size() && NeedsNoEscape(static_cast<unsigned char>(s[run])))
            ++run;
        if (run > i) {
            out.Put(s.substr(i, run - i));
            i = run;
            if (i == s.size()) break;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const size_t n = Utf8Length(s, i);
            if (n == 0) {
                // The library's own error for text that is not UTF-8.
                (void)Json(std::string(s)).dump();
                // By default dump() throws on such text, so this line is reached only if it should
                // return.
                throw std::invalid_argument("string is not UTF-8");
            }
            out.Put(s.substr(i, n));
            i += n;
            continue;
        }
        switch (c) {
        case '"':
            out.Put("\\\"");
            break;
        case '\\':
            out.Put("\\\\");
            break;
        case '\b':
            out.Put("\\b");
            break;
        case '\f':
            out.Put("\\f");
            break;
        case '\n':
            out.Put("\\n");
            break;
        case '\r':
            out.Put("\\r");
            break;
        case '\t':
            out.Put("\\t");
            break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out.Put("\\u00");
                out.Put(hex[c >> 4]);
                out.Put(hex[c & 15]);
            } else {
                out.Put(static_cast<char>(c));
            }
        }
        ++i;
    }
    out.Put('"');
}

void AppendDouble(TextOut& out, double x) {
    if (!std::isfinite(x)) {
        out.Put("null");
        return;
    }
    // Writes straight into the buffer with the routine the library's dump() uses, so the digits
    // agree with it.
    char* room = out.Room(64);
    out.Advance(static_cast<size_t>(nlohmann::detail::to_chars(room, room + 64, x) - room));
}

// A float as the shortest decimal that reads back to the same float (0.1f gives 0.1).
double ShortestOf(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Widening 0.1f directly would print 0.10000000149011612. Going through the float's shortest
    // text, "0.1", gives the double that prints as 0.1.
    double shortest = value;
    if (ec == std::errc()) std::from_chars(buffer, end, shortest);
    return shortest;
}

void AppendFloat(TextOut& out, float value) {
    if (!std::isfinite(value))
        out.Put("null");
    else
        AppendDouble(out, ShortestOf(value));
}

void AppendFloats(TextOut& out, std::initializer_list<float> values) {
    out.Put('[');
    bool first = true;
    for (float v : values) {
        if (!first) out.Put(',');
        first = false;
        AppendFloat(out, v);
    }
    out.Put(']');
}

template <class I> void AppendInteger(TextOut& out, I value) {
    // The longest 64-bit integer takes 20 characters with its sign, so 24 always suffice and the
    // conversion result needs no test.
    char* room = out.Room(24);
    out.Advance(static_cast<size_t>(std::to_chars(room, room + 24, value).ptr - room));
}

void WriteText(const TypeDesc& d, const void* v, const FieldJsonContext& ctx, const ClassInfo* held,
               TextOut& out);

// The caller writes the braces. `first` is false when a member already stands before the fields,
// so that a comma comes first.
void WriteFieldsText(const ClassInfo& cls, const void* instance, const FieldJsonContext& ctx, TextOut& out,
                     bool first) {
    for (const SerializedField& f : ctx.registry.SerializedFieldsOf(cls).fields) {
        if (!first) out.Put(',');
        first = false;
        // A prepared key is put out as it is, already quoted and with its colon; the other branch
        // builds the same from the field's name.
        if (!f.jsonKey.empty()) {
            out.Put(f.jsonKey);
        } else {
            AppendEscaped(out, f.field->name());
            out.Put(':');
        }
        WriteText(*f.type, f.Address(instance), ctx, f.structClass, out);
    }
}

// The counterpart of Read, with the same meaning of `held`. It throws std::logic_error for a type
// that is not registered, and the text written up to then stays in the output.
void WriteText(const TypeDesc& d, const void* v, const FieldJsonContext& ctx, const ClassInfo* held,
               TextOut& out) {
    switch (d.kind) {
    case TypeKind::Bool:
        out.Put(*static_cast<const bool*>(v) ? "true" : "false");
        return;
    case TypeKind::Int32:
        return AppendInteger(out, *static_cast<const int32_t*>(v));
    case TypeKind::Int64:
        return AppendInteger(out, *static_cast<const int64_t*>(v));
    case TypeKind::UInt32:
        return AppendInteger(out, *static_cast<const uint32_t*>(v));
    case TypeKind::UInt64:
        return AppendInteger(out, *static_cast<const uint64_t*>(v));
    case TypeKind::Float:
        return AppendFloat(out, *static_cast<const float*>(v));
    case TypeKind::Double:
        return AppendDouble(out, *static_cast<const double*>(v));
    case TypeKind::String:
        return AppendEscaped(out, *static_cast<const std::string*>(v));
    case TypeKind::Enum:
        // Written as a number even for flags; ReadEnum accepts names as well.
        return AppendInteger(out, d.getEnum(v));
    case TypeKind::Vector2: {
        auto& x = *static_cast<const Vector2*>(v);
        return AppendFloats(out, {x.x, x.y});
    }
    case TypeKind::Vector3: {
        auto& x = *static_cast<const Vector3*>(v);
        return AppendFloats(out, {x.x, x.y, x.z});
    }
    case TypeKind::Vector4: {
        auto& x = *static_cast<const Vector4*>(v);
        return AppendFloats(out, {x.x, x.y, x.z, x.w});
    }
    case TypeKind::Quaternion: {
        auto& x = *static_cast<const Quaternion*>(v);
        return AppendFloats(out, {x.x, x.y, x.z, x.w});
    }
    case TypeKind::Color: {
        auto& x = *static_cast<const Color*>(v);
        return AppendFloats(out, {x.r, x.g, x.b, x.a});
    }
    case TypeKind::Rect: {
        auto& x = *static_cast<const Rect*>(v);
        return AppendFloats(out, {x.x, x.y, x.width, x.height});
    }
    case TypeKind::ObjectRef:
    case TypeKind::AssetRef:
        if (ctx.writeRef) {
            std::string text;
            // The hook's text goes into the output unquoted and unchecked, so it has to be a
            // complete JSON value.
            ctx.writeRef(d, v, text);
            out.Put(text);
        }
        else
            out.Put("null");
        return;
    case TypeKind::NamedAsset:
        // The accessor takes a mutable pointer, but the name is only read here.
        return AppendEscaped(out, d.named(const_cast<void*>(v))->name);
    case TypeKind::List: {
        out.Put('[');
        const size_t n = d.size(v);
        for (size_t i = 0; i < n; ++i) {
            if (i) out.Put(',');
            WriteText(*d.element, d.At(v, i), ctx, held, out);
        }
        out.Put(']');
        return;
    }
    case TypeKind::Map: {
        out.Put('{');
        bool first = true;
        // The members come in the order in which the type lists its keys, and each value is then
        // looked up by its key.
        for (const std::string& key : d.keys(v)) {
            if (!first) out.Put(',');
            first = false;
            AppendEscaped(out, key);
            out.Put(':');
            WriteText(*d.element, d.find(v, key), ctx, held, out);
        }
        out.Put('}');
        return;
    }
    case TypeKind::Struct: {
        const ClassInfo* cls = held && held->type() == d.target ? held : ctx.registry.Find(d.target);
        if (!cls) throw std::logic_error("type '" + ctx.registry.NameOf(d.target) + "' is not registered");
        out.Put('{');
        WriteFieldsText(*cls, v, ctx, out, true);
        out.Put('}');
        return;
    }
    case TypeKind::SharedPtr: {
        // Starts as the declared type, and getShared may replace it with the type of the object
        // itself, so the fields of a derived class are written too.
        std::type_index dynamicType = d.target;
        const void* object = d.getShared(v, &dynamicType);
        if (!object) {
            out.Put("null");
            return;
        }
        const ClassInfo* cls = ctx.registry.Find(dynamicType);
        if (!cls) throw std::logic_error("type '" + ctx.registry.NameOf(dynamicType) + "' is not registered");
        out.Put("{\"$type\":");
        AppendEscaped(out, cls->fullName());
        // The type name is already the first member, so each field gets a comma:
        // {"$type":"A","x":1}.
        WriteFieldsText(*cls, object, ctx, out, false);
        out.Put('}');
        return;
    }
    }
}

} // namespace

// Throws when the text is not UTF-8, and `out` then keeps the part appended before the bad byte.
void FieldJson::AppendString(std::string& out, std::string_view text) {
    StringOut o{out};
    AppendEscaped(o, text);
}

// Uses the same shortest form as the text writer, so a float placed in a document by hand prints
// like one written from a field.
Json FieldJson::FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    return ShortestOf(value);
}

std::string FieldJson::Quote(const Json& value) {
    return JsonReader::Excerpt(value, 60);
}

Json FieldJson::WriteValue(const TypeDesc& type, const void* value, const FieldJsonContext& ctx) {
    std::string text;
    {
        // The inner scope matters: TextOut trims the string only when it is destroyed, and parsing
        // before that would meet the filler at the end.
        TextOut out(text);
        WriteText(type, value, ctx, nullptr, out);
    }
    return Json::parse(text);
}

Json FieldJson::WriteFields(const ClassInfo& cls, const void* instance, const FieldJsonContext& ctx) {
    std::string text;
    AppendFieldsText(text, cls, instance, ctx);
    // The text is already trimmed here, as the writer inside AppendFieldsText ended with the call.
    // Building the document from it keeps both forms of output the same.
    return Json::parse(text);
}

void FieldJson::AppendFieldsText(std::string& out, const ClassInfo& cls, const void* instance,
                                 const FieldJsonContext& ctx) {
    // TextOut takes over all the capacity it finds, so a record of up to about a kilobyte is
    // written without growing the string.
    out.reserve(out.size() + 1024);
    TextOut o(out);
    o.Put('{');
    WriteFieldsText(cls, instance, ctx, o, true);
    o.Put('}');
}

// An empty result means success. After an error a list, map or struct may be partly filled, as no
// copy is made here, unlike in ReadTopFields with EachFieldWhole.
std::string FieldJson::ReadValue(const TypeDesc& type, void* value, const Json& json,
                                 const FieldJsonContext& ctx, const std::string& path) {
    try {
        Read(type, value, json, ctx, Path::Whole(path), nullptr);
        return {};
    } catch (const ReadError& e) {
        return Message(e.path, e.what);
    }
}

std::vector<std::string> FieldJson::ReadFields(const ClassInfo& cls, void* instance, const Json& object,
                                               const FieldJsonContext& ctx, ReadMode mode,
                                               const std::string& pathPrefix) {
    return ReadTopFields(cls, instance, object, ctx, mode, pathPrefix);
}

std::vector<std::string> FieldJson::ReadFieldsText(const ClassInfo& cls, void* instance, std::string_view text,
                                                   const FieldJsonContext& ctx, ReadMode mode, bool& parsed) {
    // Stays false for malformed text and for JSON that is not an object, which lets the caller
    // tell those from errors in single fields.
    parsed = false;
    // The thread's buffer is reused (records are read many times a second), unless a read inside a
    // read (an asset resolver reading text) holds it.
    thread_local CheckedText spare;
    thread_local bool spareTaken = false;
    CheckedText own;
    // Decided once at the start: the outermost read on the thread takes the shared buffer, and a
    // nested one works in `own`, because overwriting the ends would break the walk still going on
    // outside.
    const bool useSpare = !spareTaken;
    CheckedText& checked = useSpare ? spare : own;
    // Gives the buffer back on each way out, including an exception from a hook. A nested read
    // holds `taken` as false, so it cannot free the buffer that the outer read is using.
    struct Release {
        bool taken;
        ~Release() {
            if (taken) spareTaken = false;
        }
    } release{useSpare};
    spareTaken = true;
    if (!IsJsonText(text, checked)) {
        // The library decides in the end, and names the fault.
        Json json;
        try {
            json = Json::parse(text);
        } catch (const Json::exception& e) {
            return {std::string("malformed JSON: ") + e.what()};
        }
        // Text the quick check refused but the library accepts is still read, through the document
        // instead of the view.
        if (!json.is_object()) return {"expected a JSON object, got " + Quote(json)};
        parsed = true;
        return ReadTopFields(cls, instance, json, ctx, mode, {});
    }
    // Skips the same byte-order mark and blanks as the check did, so the view begins exactly at
    // the top value.
    const TextValue object(checked, SkipBlanks(text, text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0));
    std::vector<std::string> errors;
    if (!object.is_object()) {
        errors.push_back("expected a JSON object, got " + Quote(AsJson(object)));
    } else {
        parsed = true;
        errors = ReadTopFields(cls, instance, object, ctx, mode, {});
    }
    if (checked.ends.capacity() > (1u << 16)) checked.ends = {}; // keeps no large buffer
    return errors;
}

} // namespace Engine
