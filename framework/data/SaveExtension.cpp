/*
 * Checks stored text and applies it to a registered record, gathering the reasons for a failure
 * into one message.
 */
#include "framework/data/SaveExtension.h"

#include "engine/reflection/TypeRegistry.h"

namespace Tavrin {

Engine::JsonFieldsOptions SaveExtension::Options() {
    Engine::JsonFieldsOptions o;
    o.registry = &Types();
    return o;
}

// A failed overwrite may leave the instance partly changed, which is why TryOverride passes a
// copy.
bool SaveExtension::ReadInto(std::string_view text, void* instance, const Engine::ClassInfo* cls, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!cls) return fail("the record's class is not registered");
    // With exceptions turned off, malformed text yields a discarded value.
    auto json = Engine::JsonFields::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    // Erasing these keys beforehand makes the overwrite leave WriteOnly fields alone.
    for (const Engine::FieldInfo* field : Types().AllFields(*cls))
        if (field->attributes().Has<WriteOnly>()) json.erase(field->name());
    Engine::JsonReadResult result = Engine::JsonFields::FromJsonOverwrite(json, *cls, instance, Options());
    if (result.ok()) return true;
    std::string all;
    for (const auto& e : result.errors)
        all += (all.empty() ? "" : "; ") + e;
    return fail(all.empty() ? "not a JSON object" : all);
}

} // namespace Tavrin
