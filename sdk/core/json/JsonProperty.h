#pragma once

#include "sdk/core/json/SmartProperty.h"

#include <string>

namespace Velmora::Serialization::Json {

// The kind of a parsed JSON value.
enum class JsonObjectType { String = 0, Object = 1, Number = 2, Boolean = 3, Array = 4, Null = 5 };

// A leaf made by the JSON reader: the value's text and what kind of JSON value it was, so the writer
// can put it back bare or in quotes.
class JsonProperty : public SmartProperty<std::string> {
public:
    JsonProperty() = default;
    explicit JsonProperty(std::string value) : JsonProperty(std::move(value), JsonObjectType::String) {}
    JsonProperty(std::string value, JsonObjectType type)
        : SmartProperty<std::string>(std::move(value)), ObjectType(type),
          EnquoteValue(type == JsonObjectType::String) {}

    JsonObjectType ObjectType = JsonObjectType::String;
    bool EnquoteValue = true;
};

} // namespace Velmora::Serialization::Json
