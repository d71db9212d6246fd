/*
 * Reads and writes an instance's serializable fields as JSON by handing FieldJson a context that
 * says how references look. Each call builds that context anew from its options; both write forms
 * go through the same text writer, and reads assign field by field so that a refused field keeps
 * its value. An asset with a path travels as that path, any other object as an instance id that
 * reading refuses.
 */
#include "engine/reflection/JsonFields.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

using Json = JsonFields::Json;

// Used when the options bring no resolver. A missing world and a ContentError both become null
// plus an error text; any other exception passes on to the caller.
ScriptableObject* LoadFromWorld(const std::string& path, std::string& error) {
    World* world = World::CurrentOrNull();
    if (!world) {
        error = "no world to load asset '" + path + "' from";
        return nullptr;
    }
    try {
        return &ContentLoader::Of(*world).LoadAsset(path);
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
}

FieldJsonContext MakeContext(const JsonFieldsOptions& options) {
    const TypeRegistry& registry = JsonFields::RegistryOf(options);
    FieldJsonContext ctx{registry};
    ctx.writeRef = [](const TypeDesc& type, const void* value, std::string& out) {
        Object* o = type.getRef(value);
        if (!o) {
            out += "null";
        } else if (auto* asset = dynamic_cast<ScriptableObject*>(o); asset && !asset->assetPath().empty()) {
            FieldJson::AppendString(out, asset->assetPath());
        } else {
            // Scene objects end here, and so do assets with an empty path, which have nothing to
            // be loaded by: id 42 gives {"instanceID":42}.
            out += "{\"instanceID\":";
            out += std::to_string(o->GetInstanceID());
            out += '}';
        }
    };
    // The resolver is copied but the registry is held by reference, so the registry must outlive
    // the context; the options need not.
    ctx.readRefName = [&registry, resolve = options.resolveAsset](const TypeDesc& type, void* value,
                                                                  const std::string* path) -> std::string {
        if (!path) {
            type.setRef(value, nullptr);
            return {};
        }
        std::string error;
        ScriptableObject* asset = resolve ? resolve(*path, error) : LoadFromWorld(*path, error);
        // An empty answer means success to the reader, so a resolver that returns null without a
        // text gets one here.
        if (!asset) return error.empty() ? "asset '" + *path + "' cannot be loaded" : error;
        if (!type.setRef(value, asset))
            return "asset '" + *path + "' is not a '" + registry.NameOf(type.target) + "'";
        return {};
    };
    // Copies readRefName, so it must come after that is set; a copy taken earlier would be an
    // empty function.
    ctx.readRef = [read = ctx.readRefName](const TypeDesc& type, void* value, const Json& j,
                                           const std::string&) -> std::string {
        if (j.is_null()) return read(type, value, nullptr);
        if (!j.is_string()) {
            if (type.kind == TypeKind::ObjectRef) return "scene object references are not read from JSON";
            return "expected an asset path or null, got " + FieldJson::Quote(j);
        }
        const std::string path = j.get<std::string>();
        return read(type, value, &path);
    };
    return ctx;
}

} // namespace

Json JsonFields::ToJson(const ClassInfo& cls, const void* instance, const JsonFieldsOptions& options) {
    // Parsing the finished text keeps one writer for both forms, and the ordered JSON type keeps
    // the keys in field order.
    return Json::parse(ToJsonText(cls, instance, options));
}

std::string JsonFields::ToJsonText(const ClassInfo& cls, const void* instance, const JsonFieldsOptions& options) {
    std::string text;
    FieldJson::AppendFieldsText(text, cls, instance, MakeContext(options));
    return text;
}

JsonReadResult JsonFields::FromJsonOverwrite(const Json& json, const ClassInfo& cls, void* instance,
                                             const JsonFieldsOptions& options) {
    JsonReadResult result;
    // There are no fields to match in a value such as [1,2], so it is turned away before the
    // instance is touched. The text overload leaves this check to ReadFieldsText, which sets
    // parsed itself.
    if (!json.is_object()) {
        result.parsed = false;
        result.errors.push_back("expected a JSON object, got " + FieldJson::Quote(json));
        return result;
    }
    result.errors =
        FieldJson::ReadFields(cls, instance, json, MakeContext(options), FieldJson::ReadMode::EachFieldWhole);
    return result;
}

JsonReadResult JsonFields::FromJsonOverwrite(std::string_view text, const ClassInfo& cls, void* instance,
                                             const JsonFieldsOptions& options) {
    JsonReadResult result;
    result.errors = FieldJson::ReadFieldsText(cls, instance, text, MakeContext(options),
                                              FieldJson::ReadMode::EachFieldWhole, result.parsed);
    return result;
}

} // namespace Engine
