/*
 * Reads JSON text into a property tree and writes trees back as text. A Reader moves one position
 * through the text: ParseTree walks the members of an object or array, ReadValue reads each value
 * and calls ParseTree again for a nested bracket, and quoted and bare values become JsonProperty
 * leaves. Each helper relies on where the previous one left the position, so the order of calls
 * matters. Text the Reader refuses ends in an InvalidJsonFormatException. AppendTree is the way
 * back and uses the tree's layout flag to choose between array and object.
 */
#include "sdk/core/json/JsonParser.h"

#include "engine/log/Log.h"
#include "engine/text/Utf8.h"
#include "sdk/core/json/InvalidJsonFormatException.h"
#include "sdk/core/json/Json.h"
#include "sdk/core/json/JsonProperty.h"
#include "sdk/core/json/JsonUtility.h"
#include "sdk/core/logging/CoreLog.h"

#include <cstdint>
#include <typeinfo>

namespace Velmora::Serialization::Json {

namespace {

// Code point of the UTF-8 sequence at `pos` and its length; a stray byte stands for itself.
uint32_t DecodeAt(std::string_view text, size_t pos, size_t& length) {
    // `pos` must lie inside the text.
    unsigned char c = static_cast<unsigned char>(text[pos]);
    length = 1;
    if (c < 0x80) return c;
    // The lead byte tells the sequence's length. Continuation bytes, 0x80 to 0xBF, cannot start
    // one and give 0.
    size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (need == 0 || pos + need > text.size()) return c;
    // Keeps the payload bits of the lead byte: five, four or three for lengths 2, 3 and 4. For E2
    // 80 A8 the mask is 0x0F, leaving 2; the next bytes make it 0x80 and then 0x2028.
    uint32_t cp = c & (0x3F >> (need - 1));
    for (size_t i = 1; i < need; ++i) {
        unsigned char next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return c;
        cp = (cp << 6) | (next & 0x3F);
    }
    length = need;
    return cp;
}

// Covers the code points above ASCII only; WhitespaceLength deals with the ASCII ones itself.
bool IsUnicodeWhitespace(uint32_t cp) {
    return cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
           cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// Byte length of the whitespace character at `pos`, 0 when there is none.
size_t WhitespaceLength(std::string_view text, size_t pos) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) return (c == ' ' || (c >= '\t' && c <= '\r')) ? 1 : 0;
    size_t length;
    uint32_t cp = DecodeAt(text, pos, length);
    // A stray byte 0x85 or 0xA0 decodes to its own value and would look like whitespace; asking
    // for a length above 1 keeps it as ordinary text.
    return length > 1 && IsUnicodeWhitespace(cp) ? length : 0;
}

// Gives -1 for anything that is not a hexadecimal digit, so callers must test the result before
// shifting it in.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// These are the forms ReadBare accepts without logging an error, so text written bare under this
// test reads back as the same kind of value.
bool IsBareToken(const std::string& text) {
    return text == "true" || text == "false" || text == "null" || JsonUtility::IsValidJsonNumber(text);
}

} // namespace

// Holds a view of the text, which must stay alive while the Reader is in use.
class JsonParser::Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::shared_ptr<PropertyTree> ParseTop(size_t start, size_t& endIndex) {
        pos_ = start;
        SkipWhitespace();
        // Blank text, or a start at or past the end, counts as an empty object and not as an
        // error.
        if (pos_ >= text_.size()) {
            endIndex = pos_;
            return std::make_shared<PropertyTree>();
        }
        char c = text_[pos_];
        // The outermost value has to be an object or an array; a lone `5` is refused.
        if (c != '{' && c != '[') NotInKeyOrValue(c);
        auto tree = ParseTree(c == '[', 1);
        // `endIndex` is the position of the closing bracket itself, not the one after it: for
        // `{"a":1}` it is 6. What follows the bracket is not looked at here.
        endIndex = pos_;
        return tree;
    }

private:
    // Reads the tree whose opening bracket is at pos_; leaves pos_ on its closing bracket.
    std::shared_ptr<PropertyTree> ParseTree(bool sequential, int depth) {
        // The outermost tree has depth 1. Since each level is a recursive call, this limit also
        // bounds the stack that nested input can use.
        if (depth > JsonParser::MaxDepth)
            Fail("JSON error at '" + std::to_string(pos_) + "' '" + Excerpt(pos_) +
                 "': Nesting is deeper than " + std::to_string(JsonParser::MaxDepth) + " levels.");
        auto tree = std::make_shared<PropertyTree>();
        tree->HasSequentialLayout = sequential;
        const char close = sequential ? ']' : '}';
        ++pos_;
        size_t index = 0;
        bool first = true;
        while (true) {
            SkipWhitespace();
            RequireMore();
            char c = text_[pos_];
            // An immediate close is allowed only before the first member. After a comma it falls
            // through and is refused, so `[1,]` and `{"a":1,}` both fail.
            if (first && c == close) return tree;
            std::string key;
            if (sequential) {
                // Array elements are stored under their index as text: `[7,8]` gives the keys "0"
                // and "1".
                key = std::to_string(index++);
            } else {
                if (c == ':') NoKeyBeforeColon();
                if (c != '"') NotInKeyOrValue(c);
                key = ReadQuoted();
                SkipWhitespace();
                RequireMore();
                if (text_[pos_] != ':') NotInKeyOrValue(text_[pos_]);
                ++pos_;
                SkipWhitespace();
                // ReadValue looks at text_[pos_] at once, so there must be a character left.
                RequireMore();
            }
            ReadValue(*tree, std::move(key), depth);
            first = false;
            SkipWhitespace();
            RequireMore();
            c = text_[pos_];
            if (c == ',') {
                ++pos_;
                continue;
            }
            // Both brackets are tested, so that a wrong one, as in `[1}`, gets a message naming
            // the bracket that is open.
            if (c == '}' || c == ']') {
                if (c != close)
                    Fail("JSON error at '" + std::to_string(pos_) + "' '" + Excerpt(pos_) + "': Read a '" +
                         std::string(1, c) + "' character, but the open bracket is '" +
                         (sequential ? "[" : "{") + "'.");
                return tree;
            }
            if (c == ':') NoKeyBeforeColon();
            NotInKeyOrValue(c);
        }
    }

    void ReadValue(PropertyTree& tree, std::string&& key, int depth) {
        // Remembers where the value starts, because pos_ has moved past it by the time a repeated
        // key is found.
        const size_t keyPos = pos_;
        char c = text_[pos_];
        if (c == '{' || c == '[') {
            auto sub = ParseTree(c == '[', depth + 1);
            // ParseTree stops on the closing bracket; stepping over it here lets the caller find
            // the comma or its own bracket next.
            ++pos_;
            if (!AddParsed(tree, std::move(key), std::move(sub))) DuplicateKey(keyPos);
            return;
        }
        std::shared_ptr<JsonProperty> leaf;
        if (c == '"') {
            leaf = std::make_shared<JsonProperty>(ReadQuoted(), JsonObjectType::String);
        } else if (c == ',' || c == '}' || c == ']') {
            Fail("JSON error at '" + std::to_string(pos_) + "' '" + Excerpt(pos_) + "': Read a '" +
                 std::string(1, c) + "' character, but a value is missing before it.");
        } else if (c == ':') {
            NoKeyBeforeColon();
        } else {
            leaf = ReadBare();
        }
        // `leaf` is set whenever this is reached, since the error branches above do not return.
        // Array keys count upwards, so a repeated key can only come from an object.
        if (!AddParsed(tree, std::move(key), std::move(leaf))) DuplicateKey(keyPos);
    }

    // ReadValue has already ruled out delimiters, quotes and brackets as the first character, so
    // the value holds at least one byte.
    std::shared_ptr<JsonProperty> ReadBare() {
        const size_t start = pos_;
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == ',' || c == '}' || c == ']' || WhitespaceLength(text_, pos_) > 0) break;
            if (c == '"')
                Fail(
                    "JSON error at '" + std::to_string(pos_) + "' '" + Excerpt(pos_) +
                    "': Read a '\"' character, but currently parsing unenquoted value, this is not allowed!");
            if (c == '{' || c == '[' || c == ':')
                Fail("JSON error at '" + std::to_string(pos_) + "' '" + Excerpt(pos_) + "': Read a '" +
                     std::string(1, c) + "' character inside an unenquoted value, this is not allowed!");
            ++pos_;
        }
        // A bare value always sits inside a bracket, so text that ends with it is incomplete.
        RequireMore();
        std::string value(text_.substr(start, pos_ - start));
        JsonObjectType type;
        if (value == "true" || value == "false") {
            type = JsonObjectType::Boolean;
        } else if (value == "null") {
            type = JsonObjectType::Null;
        } else if (JsonUtility::IsValidJsonNumber(value)) {
            type = JsonObjectType::Number;
        } else {
            // An unknown word is logged and kept as a string leaf. The comparison above is
            // case-sensitive, so `True` lands here, though the deserializer still converts that
            // text for a boolean field.
            Internal::LogError(
                "The value " + value +
                " is not a proper unescaped value in JSON. This will throw exceptions in future "
                "updates");
            type = JsonObjectType::String;
        }
        return std::make_shared<JsonProperty>(std::move(value), type);
    }

    // Reads the quoted text at pos_ (on its opening quote); leaves pos_ after the closing quote.
    std::string ReadQuoted() {
        const size_t start = ++pos_;
        // Most texts hold no escape: take them in one piece.
        while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\\')
            ++pos_;
        RequireMore();
        // The length uses pos_ before the increment, which then steps over the closing quote. For
        // `"ab"` at position 0, start is 1, the scan stops at 3, two bytes are taken and pos_
        // becomes 4.
        if (text_[pos_] == '"') return std::string(text_.substr(start, pos_++ - start));
        std::string buffer(text_.substr(start, pos_ - start));
        while (true) {
            RequireMore();
            char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return buffer;
            }
            if (c != '\\') {
                // Copying byte by byte keeps UTF-8 intact, because the bytes of a multi-byte
                // character never equal a quote or a backslash.
                buffer += c;
                ++pos_;
                continue;
            }
            ++pos_;
            RequireMore();
            // Moves past the escape letter, so ReadCodePoint starts on the first digit.
            char e = text_[pos_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                buffer += e;
                break;
            case 'b':
                buffer += '\b';
                break;
            case 'f':
                buffer += '\f';
                break;
            case 'n':
                buffer += '\n';
                break;
            case 'r':
                buffer += '\r';
                break;
            case 't':
                buffer += '\t';
                break;
            case 'u':
                Engine::AppendUtf8(buffer, ReadCodePoint());
                break;
            default:
                Fail("The incoming character '" + std::string(1, e) + "' (" +
                     std::to_string(static_cast<int>(static_cast<unsigned char>(e))) +
                     ") is not a valid escaped character!");
            }
        }
    }

    // The four hexadecimal digits after "\u" (pos_ on the first); a surrogate pair given as two
    // escapes is one character, a lone surrogate becomes U+FFFD.
    uint32_t ReadCodePoint() {
        uint32_t unit = ReadHex4();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (pos_ + 1 < text_.size() && text_[pos_] == '\\' && text_[pos_ + 1] == 'u') {
                size_t save = pos_;
                pos_ += 2;
                uint32_t low = ReadHex4();
                // Each half carries ten bits. For D83D and DE00 this is 0x10000 + (0x3D << 10) +
                // 0x200 = 0x1F600.
                if (low >= 0xDC00 && low <= 0xDFFF) return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                pos_ = save;
            }
            return 0xFFFD;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) return 0xFFFD;
        return unit;
    }

    // Moves pos_ only after all four digits have been accepted, so the error message can still
    // quote them from pos_. "00e9" gives 0xE9.
    uint32_t ReadHex4() {
        if (pos_ + 4 > text_.size()) Unterminated();
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            int digit = HexValue(text_[pos_ + i]);
            if (digit < 0)
                Fail("The incoming unicode sequence '0x" + std::string(text_.substr(pos_, 4)) +
                     "' can not be parsed to an integer!");
            value = (value << 4) | static_cast<uint32_t>(digit);
        }
        pos_ += 4;
        return value;
    }

    // May stop at the end of the text, which is why callers use RequireMore before they look at
    // the next character.
    void SkipWhitespace() {
        while (pos_ < text_.size()) {
            size_t length = WhitespaceLength(text_, pos_);
            if (length == 0) return;
            pos_ += length;
        }
    }

    void RequireMore() {
        if (pos_ >= text_.size()) Unterminated();
    }

    // Gives up to 30 bytes, beginning up to 10 before `at`, so a message shows what led to the
    // error.
    std::string Excerpt(size_t at) const {
        size_t start = at >= 10 ? at - 10 : 0;
        // string_view::substr throws std::out_of_range when its start lies past the end.
        if (start > text_.size()) start = text_.size();
        // The text comes from outside and ends up in log lines: no line break of its own.
        return Engine::Log::Escape(text_.substr(start, 30));
    }

    // Every refusal in this class ends here. Trees built so far are released by their shared_ptr
    // as the exception unwinds.
    [[noreturn]] void Fail(const std::string& message) const { throw InvalidJsonFormatException(message); }
    // Reports the end of the text, not pos_, as the place of the error.
    [[noreturn]] void Unterminated() const {
        Fail("JSON error at '" + std::to_string(text_.size()) + "' '" + Excerpt(text_.size()) +
             "': The text ends before the JSON is complete.");
    }
    [[noreturn]] void NoKeyBeforeColon() const {
        Fail("JSON error at '" + std::to_string(pos_) + "' '" + Excerpt(pos_) +
             "': Read a ':' character, but there is no key before it.");
    }
    [[noreturn]] void NotInKeyOrValue(char c) const {
        Fail("JSON error at '" + std::to_string(pos_) + "' '" + Excerpt(pos_) + "': Read a '" +
             std::string(1, c) +
             "' character, but because currently not parsing neither key, nor value, this is not allowed.");
    }
    [[noreturn]] void DuplicateKey(size_t at) const {
        Fail("JSON error at '" + std::to_string(at) + "' '" + Excerpt(at) +
             "': A key occurs twice in one object.");
    }

    std::string_view text_;
    size_t pos_ = 0;
};

namespace {

// Calls itself for each sub-tree, whose pointer must not be null, and adds to `out` without
// clearing it.
void AppendTree(std::string& out, const PropertyTree& tree) {
    const bool sequential = tree.HasSequentialLayout;
    out += sequential ? '[' : '{';
    bool first = true;
    // Called before each value. `first` is shared by both loops below, so a comma also separates
    // the last leaf from the first sub-tree. Array keys are dropped.
    auto member = [&](const std::string& key) {
        if (!first) out += ',';
        first = false;
        if (!sequential) {
            out += '"';
            Json::AppendEscaped(out, key);
            out += "\":";
        }
    };
    for (const auto& [key, property] : tree.Properties()) {
        member(key);
        const std::string& value = property->Value();
        // A leaf is written bare only when its text is a bare JSON value, so a leaf whose text was
        // changed after reading cannot make the output unreadable.
        const PropertyTree::Property& leaf = *property;
        // Comparing the exact type settles the plain JsonProperty case without the costlier
        // dynamic_cast, which remains for classes derived from it. Any other kind of property
        // gives null and is written in quotes.
        auto* json = typeid(leaf) == typeid(JsonProperty) ? static_cast<const JsonProperty*>(&leaf)
                                                          : dynamic_cast<const JsonProperty*>(&leaf);
        // With EnquoteValue off, the text 5 is written as it is, while 5 x gets quotes.
        if (json && !json->EnquoteValue && IsBareToken(value)) {
            out += value;
        } else {
            out += '"';
            Json::AppendEscaped(out, value);
            out += '"';
        }
    }
    for (const auto& [key, sub] : tree.PropertyTrees()) {
        member(key);
        AppendTree(out, *sub);
    }
    out += sequential ? ']' : '}';
}

} // namespace

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view text, size_t startIndex,
                                                                  size_t& endIndex) {
    // Empty text gives an empty object tree, with `endIndex` equal to the start, and no exception.
    if (text.empty()) {
        endIndex = startIndex;
        return std::make_shared<PropertyTree>();
    }
    return Reader(text).ParseTop(startIndex, endIndex);
}

// For callers that do not need to know where the JSON ended.
std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view text) {
    size_t end = 0;
    return ParseJsonToPropertyTree(text, 0, end);
}

std::string JsonParser::GetJsonFromPropertyTree(const PropertyTree& tree) {
    std::string out;
    out.reserve(256);
    AppendTree(out, tree);
    return out;
}

// Adds to what `out` already holds, so JSON can be built into a larger text.
void JsonParser::AppendJson(std::string& out, const PropertyTree& tree) {
    AppendTree(out, tree);
}

} // namespace Velmora::Serialization::Json
