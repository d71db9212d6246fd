/*
 * Chooses which reflected fields take part in JSON, checks number texts and lays out compact JSON
 * for reading. The three functions are independent and keep no state between calls.
 */
#include "sdk/core/json/JsonUtility.h"

#include "sdk/core/json/JsonAttributes.h"
#include "sdk/core/locator/ReflectionUtility.h"

namespace Velmora::Serialization::Json {

std::vector<const Engine::FieldInfo*>
JsonUtility::GetSerializableFields(const Engine::ClassInfo& type,
                                   const std::vector<std::type_index>& excludedAttributes) {
    std::vector<const Engine::FieldInfo*> out;
    // The order of this list becomes the order of keys in the written object.
    for (const Engine::FieldInfo* field : Utility::ReflectionUtility::Registry().AllFields(
             type, Engine::TypeRegistry::FieldOrder::DerivedFirst)) {
        if (field->isStatic()) continue;
        const Engine::AttributeBag& attributes = field->attributes();
        // Tested before the other markers, so it wins over SerializeToJson on the same field.
        if (attributes.Has<DontSerializeToJsonAttribute>()) continue;
        const bool marked = attributes.Has<SerializeToJsonAttribute>();
        if (field->isPublic()) {
            if (Engine::HasFlag(field->flags(), Engine::FieldFlags::NotSerialized) && !marked) continue;
        } else if (!marked && !Engine::HasFlag(field->flags(), Engine::FieldFlags::Serialized)) {
            continue;
        }
        bool excluded = false;
        for (std::type_index attribute : excludedAttributes)
            excluded = excluded || attributes.Has(attribute);
        if (!excluded) out.push_back(field);
    }
    return out;
}

bool JsonUtility::IsValidJsonNumber(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    // False past the end, so the digit loops stop there and text[i] is read only after a
    // successful check.
    auto digit = [&](size_t at) { return at < n && text[at] >= '0' && text[at] <= '9'; };
    if (i < n && text[i] == '-') ++i;
    if (!digit(i)) return false;
    // A leading zero must stand alone: "01" stops at index 1 and fails the final length test,
    // while "0.5" goes on to the fraction.
    if (text[i] == '0') {
        ++i;
    } else {
        while (digit(i))
            ++i;
    }
    if (i < n && text[i] == '.') {
        ++i;
        if (!digit(i)) return false;
        while (digit(i))
            ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digit(i)) return false;
        while (digit(i))
            ++i;
    }
    return i == n;
}

std::string JsonUtility::PrettyPrintJson(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    int indent = 0;
    auto newLine = [&] {
        out += '\n';
        // Text with too many closing brackets drives the level below zero; without the clamp the
        // cast would give a huge count.
        out.append(static_cast<size_t>(indent > 0 ? indent : 0), '\t');
    };
    bool inQuotes = false;
    bool escaped = false;
    for (char c : text) {
        if (inQuotes) {
            out += c;
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inQuotes = false;
            }
            continue;
        }
        switch (c) {
        // An empty object is broken up too: {} becomes the brace, a line with one tab, and the
        // closing brace on the next line.
        case '{':
        case '[':
            out += c;
            ++indent;
            newLine();
            break;
        case '}':
        case ']':
            // Lowered before the line break, so the closing bracket stands one level left of the
            // content.
            --indent;
            newLine();
            out += c;
            break;
        case ',':
            out += c;
            newLine();
            break;
        case ':':
            out += ": ";
            break;
        case '"':
            inQuotes = true;
            out += c;
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace Velmora::Serialization::Json
