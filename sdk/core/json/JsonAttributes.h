#pragma once

#include <string>

// Field and class markers of the JSON serializer, attached through the type registry
// (ClassBuilder::Attribute / FieldAttribute).
namespace Velmora::Serialization::Json {

// The field is neither written nor read.
struct DontSerializeToJsonAttribute {};

// A non-public field is written and read; a public field marked NotSerialized still is.
struct SerializeToJsonAttribute {};

// The JSON key of the field; the reader accepts the field's name as well.
struct SerializeToJsonAsAttribute {
    std::string Alias;
};

// Numbers, booleans and enumeration values of the field are written in quotes, enumeration values by
// name.
struct SerializeToJsonAsStringAttribute {};

// On a class: an enumerable class is written as an object of its fields, not as an array.
struct SerializeToJsonDirectlyAttribute {};

// On a class (inherited by derived classes) or a field: the object carries its class name under
// "core_InstanceType", so it can be read back as that class.
struct EncodeInstanceTypeToJsonAttribute {};

} // namespace Velmora::Serialization::Json
