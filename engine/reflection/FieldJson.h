#pragma once

#include "engine/reflection/TypeRegistry.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// How references are read and written; the rest of a value's JSON form is fixed (see FieldJson).
struct FieldJsonContext {
    using Json = nlohmann::ordered_json;

    explicit FieldJsonContext(const TypeRegistry& r) : registry(r) {}

    const TypeRegistry& registry;
    // Keys that name no field: ignored, or an error (content files, where they are typos).
    bool unknownKeysAreErrors = false;
    // ObjectRef / AssetRef values. readRef answers an error text, empty when it took the value (it may
    // also remember `value` to set later); `path` names the field. Without readRef references are
    // refused. writeRef appends the value's compact JSON text; without it they are written as null.
    std::function<std::string(const TypeDesc& type, void* value, const Json& json, const std::string& path)>
        readRef;
    std::function<void(const TypeDesc& type, const void* value, std::string& out)> writeRef;
    // Optional, for the text reader: a reference given as a string (`name`) or as null (`name` null),
    // taken like readRef takes it but without building a JSON value or the path.
    std::function<std::string(const TypeDesc& type, void* value, const std::string* name)> readRefName;
    // Called after a struct value was read whole (content files check the listeners they bind).
    std::function<void(const TypeDesc& type, void* value, const std::string& path)> structRead;
};

// JSON form of field values, shared by content files and JSON of public fields:
//   bool, numbers       true / 12 / 0.5 (floats written in their shortest exact form; integers must
//                       be integral and in range; non-finite numbers are refused, and written as null)
//   string, NamedAsset  "text" (null reads as empty)
//   enum                its number; a name ("Income") or, for flags, names joined by ", " also read
//   Vector2/3/4         [x, y(, z(, w))]; Quaternion [x, y, z, w]; Color [r, g, b, a];
//                       Rect [x, y, width, height]
//   list                [ ... ]; read whole: the list gets exactly the elements given
//   map                 { "key": value, ... }
//   struct              { "field": value, ... } of its serializable fields; absent fields keep theirs
//   shared object       null, or { "$type": "Full.Name", "field": ... } ($type may be left out when
//                       the declared class is concrete)
//   references          as the context says
class FieldJson {
public:
    using Json = nlohmann::ordered_json;

    // The serializable fields of an instance, bases first, as one object.
    static Json WriteFields(const ClassInfo& cls, const void* instance, const FieldJsonContext& ctx);
    static Json WriteValue(const TypeDesc& type, const void* value, const FieldJsonContext& ctx);
    // The same object as compact JSON text (WriteFields(...).dump()), written straight from the fields
    // through each class's field table, without building a document.
    static void AppendFieldsText(std::string& out, const ClassInfo& cls, const void* instance,
                                 const FieldJsonContext& ctx);

    enum class ReadMode {
        // Reads in place and stops at the first error (the caller throws the object away).
        StopAtFirstError,
        // Reads each field into a copy and assigns it only when all of it was read, then goes on.
        EachFieldWhole,
    };
    // Reads the keys of a JSON object into the serializable fields of an instance; fields the object
    // does not name keep their value. Answers the error texts, each "field 'a.b[2]': what".
    static std::vector<std::string> ReadFields(const ClassInfo& cls, void* instance, const Json& object,
                                               const FieldJsonContext& ctx, ReadMode mode,
                                               const std::string& pathPrefix = {});
    // ReadFields from JSON text, read straight into the fields. When the text is not one JSON object
    // (as the JSON library would read it), `parsed` is false, nothing is changed and the one error
    // says why.
    static std::vector<std::string> ReadFieldsText(const ClassInfo& cls, void* instance, std::string_view text,
                                                   const FieldJsonContext& ctx, ReadMode mode, bool& parsed);
    // One value in place; the error text ("field 'path': what"), empty on success.
    static std::string ReadValue(const TypeDesc& type, void* value, const Json& json,
                                 const FieldJsonContext& ctx, const std::string& path);

    // A JSON string literal of the text, as the JSON library writes it (throws its error for text that
    // is not UTF-8).
    static void AppendString(std::string& out, std::string_view text);
    // A short quote of a JSON value for messages: "fast" with its quotes, [1,2] ...
    static std::string Quote(const Json& value);
    // A float as the shortest decimal that reads back to the same float (0.1f gives 0.1).
    static Json FloatJson(float value);
};

} // namespace Engine
