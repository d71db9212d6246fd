#pragma once

#include "engine/reflection/TypeRegistry.h"
#include "sdk/core/json/JsonDeserializer.h"
#include "sdk/core/json/JsonParser.h"
#include "sdk/core/json/JsonSerializer.h"
#include "sdk/core/json/JsonUtility.h"
#include "sdk/core/json/PropertyTree.h"

#include <memory>
#include <string>
#include <string_view>

namespace Velmora::Serialization::Json {

// The service core's JSON entry points. Objects are never read from text directly: the text is
// parsed into a tree, and the tree read into the object.
class Json {
public:
    template <class T> static std::string SerializeToString(const T& value, bool pretty = false) {
        std::string text = JsonSerializer::Serialize(value);
        return pretty ? JsonUtility::PrettyPrintJson(text) : text;
    }

    // Malformed text throws InvalidJsonFormatException.
    template <class T> static std::shared_ptr<T> DeserializeFromString(std::string_view text) {
        return JsonDeserializer::DeserializeFromPropertyTree<T>(GetPropertyTreeFromJson(text));
    }
    static std::shared_ptr<void> DeserializeFromString(std::string_view text, const Engine::ClassInfo* type);

    static std::shared_ptr<PropertyTree> GetPropertyTreeFromJson(std::string_view text) {
        return JsonParser::ParseJsonToPropertyTree(text);
    }
    static std::string GetJsonFromPropertyTree(const PropertyTree& tree, bool pretty = false);

    template <class T>
    static std::shared_ptr<T> DeserializeFromPropertyTree(const std::shared_ptr<PropertyTree>& tree) {
        return JsonDeserializer::DeserializeFromPropertyTree<T>(tree);
    }
    static std::shared_ptr<void> DeserializeFromPropertyTree(const std::shared_ptr<PropertyTree>& tree,
                                                             const Engine::ClassInfo* type);

    template <class T> static std::shared_ptr<PropertyTree> SerializeToPropertyTree(const T& value) {
        return GetPropertyTreeFromJson(SerializeToString(value));
    }

    // The text between double quotes, unescaped.
    static std::string Enquote(std::string_view text);
    // Quote and backslash get a backslash; \b \t \n \f \r; other control and invisible formatting
    // characters become \u and four lower-case hexadecimal digits; everything else is copied.
    static std::string Escape(std::string_view text);
    static void AppendEscaped(std::string& out, std::string_view text);
};

} // namespace Velmora::Serialization::Json
