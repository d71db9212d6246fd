#include "engine/reflection/FieldJson.h"

#include "engine/io/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

namespace {

using Json = FieldJson::Json;

struct ReadError {
    std::string path;
    std::string what;
};

[[noreturn]] void Fail(const std::string& path, std::string what) {
    throw ReadError{path, std::move(what)};
}

std::string Got(const Json& j) {
    return ", got " + FieldJson::Quote(j);
}

std::string Message(const std::string& path, const std::string& what) {
    return path.empty() ? what : "field '" + path + "': " + what;
}

std::string Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return std::string(s.substr(a, b - a + 1));
}

double ReadFinite(const Json& j, const std::string& path, const char* expected) {
    if (!j.is_number()) Fail(path, std::string("expected ") + expected + Got(j));
    double x = j.get<double>();
    if (!std::isfinite(x)) Fail(path, "expected a finite number" + Got(j));
    return x;
}

float ReadFloat(const Json& j, const std::string& path) {
    double x = ReadFinite(j, path, "a number");
    if (std::fabs(x) > std::numeric_limits<float>::max())
        Fail(path, "number out of range for a float" + Got(j));
    return static_cast<float>(x);
}

template <class I> I ReadInteger(const Json& j, const std::string& path) {
    if (!j.is_number_integer()) Fail(path, "expected an integer" + Got(j));
    bool fits;
    I out{};
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        fits = u <= static_cast<uint64_t>(std::numeric_limits<I>::max());
        out = static_cast<I>(u);
    } else {
        int64_t i = j.get<int64_t>();
        if constexpr (std::is_signed_v<I>) {
            fits = i >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
                   i <= static_cast<int64_t>(std::numeric_limits<I>::max());
        } else {
            fits = i >= 0 && static_cast<uint64_t>(i) <= static_cast<uint64_t>(std::numeric_limits<I>::max());
        }
        out = static_cast<I>(i);
    }
    if (!fits) Fail(path, "integer out of range" + Got(j));
    return out;
}

template <size_t N> void ReadFloats(const Json& j, const std::string& path, const char* what, float* out[N]) {
    if (!j.is_array() || j.size() != N)
        Fail(path,
             "expected " + std::string(what) + " as an array of " + std::to_string(N) + " numbers" + Got(j));
    for (size_t i = 0; i < N; ++i)
        *out[i] = ReadFloat(j[i], path + "[" + std::to_string(i) + "]");
}

Json WriteFloats(std::initializer_list<float> values) {
    Json out = Json::array();
    for (float v : values)
        out.push_back(FieldJson::FloatJson(v));
    return out;
}

void Read(const TypeDesc& d, void* v, const Json& j, const FieldJsonContext& ctx, const std::string& path);

void ReadObjectFields(const ClassInfo& cls, void* instance, const Json& j, const FieldJsonContext& ctx,
                      const std::string& prefix, bool skipTypeKey) {
    if (!j.is_object())
        Fail(prefix.empty() ? prefix : prefix.substr(0, prefix.size() - 1), "expected an object" + Got(j));
    auto fields = ctx.registry.AllFields(cls);
    for (const auto& [key, value] : j.items()) {
        if (skipTypeKey && key == "$type") continue;
        const FieldInfo* field = nullptr;
        for (const FieldInfo* f : fields)
            if (f->isSerializable() && f->name() == key) field = f;
        if (!field) {
            if (ctx.unknownKeysAreErrors) Fail(prefix + key, "'" + cls.fullName() + "' has no such field");
            continue;
        }
        Read(field->type(), ctx.registry.FieldAddress(cls, instance, *field), value, ctx, prefix + key);
    }
}

void ReadEnum(const TypeDesc& d, void* v, const Json& j, const FieldJsonContext& ctx,
              const std::string& path) {
    const EnumInfo* info = ctx.registry.FindEnum(d.target);
    if (!info) Fail(path, "enum type '" + ctx.registry.NameOf(d.target) + "' is not registered");
    int64_t value = 0;
    if (j.is_number_integer()) {
        value = j.is_number_unsigned() ? static_cast<int64_t>(j.get<uint64_t>()) : j.get<int64_t>();
        if (!info->IsDefined(value)) Fail(path, "not a value of '" + info->fullName() + "'" + Got(j));
    } else if (j.is_string()) {
        const std::string text = j.get<std::string>();
        std::vector<std::string> names;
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

void ReadShared(const TypeDesc& d, void* v, const Json& j, const FieldJsonContext& ctx,
                const std::string& path) {
    if (j.is_null()) {
        d.setShared(v, nullptr, nullptr);
        return;
    }
    if (!j.is_object()) Fail(path, "expected an object or null" + Got(j));
    const ClassInfo* cls = nullptr;
    if (auto it = j.find("$type"); it != j.end()) {
        if (!it->is_string()) Fail(path + ".$type", "expected a type name" + Got(*it));
        cls = ctx.registry.FindIncludingFormerNames(it->get<std::string>());
        if (!cls) Fail(path + ".$type", "no type named '" + it->get<std::string>() + "' is registered");
    } else {
        cls = ctx.registry.Find(d.target);
        if (!cls) Fail(path, "type '" + ctx.registry.NameOf(d.target) + "' is not registered");
    }
    void* asTarget = nullptr;
    std::string error;
    std::shared_ptr<void> object = ctx.registry.CreateShared(*cls, d.target, &asTarget, &error);
    if (!object) Fail(path, error);
    ReadObjectFields(*cls, object.get(), j, ctx, path + ".", true);
    d.setShared(v, std::move(object), asTarget);
}

void Read(const TypeDesc& d, void* v, const Json& j, const FieldJsonContext& ctx, const std::string& path) {
    switch (d.kind) {
    case TypeKind::Bool:
        if (!j.is_boolean()) Fail(path, "expected true or false" + Got(j));
        *static_cast<bool*>(v) = j.get<bool>();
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
        if (j.is_null()) {
            static_cast<std::string*>(v)->clear();
        } else if (j.is_string()) {
            *static_cast<std::string*>(v) = j.get<std::string>();
        } else {
            Fail(path, "expected a string" + Got(j));
        }
        return;
    case TypeKind::Enum:
        ReadEnum(d, v, j, ctx, path);
        return;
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
        if (!ctx.readRef) Fail(path, "references cannot be read here");
        std::string error = ctx.readRef(d, v, j, path);
        if (!error.empty()) Fail(path, error);
        return;
    }
    case TypeKind::NamedAsset:
        if (j.is_null()) {
            d.named(v)->name.clear();
        } else if (j.is_string()) {
            d.named(v)->name = j.get<std::string>();
        } else {
            Fail(path, "expected a name" + Got(j));
        }
        return;
    case TypeKind::List: {
        if (!j.is_array()) Fail(path, "expected an array" + Got(j));
        d.clear(v);
        d.resize(v, j.size());
        for (size_t i = 0; i < j.size(); ++i)
            Read(*d.element, d.at(v, i), j[i], ctx, path + "[" + std::to_string(i) + "]");
        return;
    }
    case TypeKind::Map: {
        if (!j.is_object()) Fail(path, "expected an object" + Got(j));
        d.clear(v);
        for (const auto& [key, value] : j.items())
            Read(*d.element, d.entry(v, key), value, ctx, path + "[\"" + key + "\"]");
        return;
    }
    case TypeKind::Struct: {
        const ClassInfo* cls = ctx.registry.Find(d.target);
        if (!cls) Fail(path, "type '" + ctx.registry.NameOf(d.target) + "' is not registered");
        if (!j.is_object()) Fail(path, "expected an object" + Got(j));
        ReadObjectFields(*cls, v, j, ctx, path + ".", false);
        if (ctx.structRead) ctx.structRead(d, v, path);
        return;
    }
    case TypeKind::SharedPtr:
        ReadShared(d, v, j, ctx, path);
        return;
    }
}

Json Write(const TypeDesc& d, const void* v, const FieldJsonContext& ctx) {
    switch (d.kind) {
    case TypeKind::Bool:
        return *static_cast<const bool*>(v);
    case TypeKind::Int32:
        return *static_cast<const int32_t*>(v);
    case TypeKind::Int64:
        return *static_cast<const int64_t*>(v);
    case TypeKind::UInt32:
        return *static_cast<const uint32_t*>(v);
    case TypeKind::UInt64:
        return *static_cast<const uint64_t*>(v);
    case TypeKind::Float:
        return FieldJson::FloatJson(*static_cast<const float*>(v));
    case TypeKind::Double: {
        double x = *static_cast<const double*>(v);
        return std::isfinite(x) ? Json(x) : Json(nullptr);
    }
    case TypeKind::String:
        return *static_cast<const std::string*>(v);
    case TypeKind::Enum:
        return d.getEnum(v);
    case TypeKind::Vector2: {
        auto& x = *static_cast<const Vector2*>(v);
        return WriteFloats({x.x, x.y});
    }
    case TypeKind::Vector3: {
        auto& x = *static_cast<const Vector3*>(v);
        return WriteFloats({x.x, x.y, x.z});
    }
    case TypeKind::Vector4: {
        auto& x = *static_cast<const Vector4*>(v);
        return WriteFloats({x.x, x.y, x.z, x.w});
    }
    case TypeKind::Quaternion: {
        auto& x = *static_cast<const Quaternion*>(v);
        return WriteFloats({x.x, x.y, x.z, x.w});
    }
    case TypeKind::Color: {
        auto& x = *static_cast<const Color*>(v);
        return WriteFloats({x.r, x.g, x.b, x.a});
    }
    case TypeKind::Rect: {
        auto& x = *static_cast<const Rect*>(v);
        return WriteFloats({x.x, x.y, x.width, x.height});
    }
    case TypeKind::ObjectRef:
    case TypeKind::AssetRef:
        return ctx.writeRef ? ctx.writeRef(d, v) : Json(nullptr);
    case TypeKind::NamedAsset:
        return d.named(const_cast<void*>(v))->name;
    case TypeKind::List: {
        Json out = Json::array();
        size_t n = d.size(v);
        for (size_t i = 0; i < n; ++i)
            out.push_back(Write(*d.element, d.At(v, i), ctx));
        return out;
    }
    case TypeKind::Map: {
        Json out = Json::object();
        for (const std::string& key : d.keys(v))
            out[key] = Write(*d.element, d.find(v, key), ctx);
        return out;
    }
    case TypeKind::Struct: {
        const ClassInfo* cls = ctx.registry.Find(d.target);
        if (!cls) throw std::logic_error("type '" + ctx.registry.NameOf(d.target) + "' is not registered");
        return FieldJson::WriteFields(*cls, v, ctx);
    }
    case TypeKind::SharedPtr: {
        std::type_index dynamicType = d.target;
        const void* object = d.getShared(v, &dynamicType);
        if (!object) return nullptr;
        const ClassInfo* cls = ctx.registry.Find(dynamicType);
        if (!cls) throw std::logic_error("type '" + ctx.registry.NameOf(dynamicType) + "' is not registered");
        Json out = Json::object();
        out["$type"] = cls->fullName();
        for (auto& [key, value] : FieldJson::WriteFields(*cls, object, ctx).items())
            out[key] = value;
        return out;
    }
    }
    return nullptr;
}

} // namespace

Json FieldJson::FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = value;
    if (ec == std::errc()) std::from_chars(buffer, end, shortest);
    return shortest;
}

std::string FieldJson::Quote(const Json& value) {
    return JsonReader::Excerpt(value, 60);
}

Json FieldJson::WriteValue(const TypeDesc& type, const void* value, const FieldJsonContext& ctx) {
    return Write(type, value, ctx);
}

Json FieldJson::WriteFields(const ClassInfo& cls, const void* instance, const FieldJsonContext& ctx) {
    Json out = Json::object();
    for (const FieldInfo* f : ctx.registry.AllFields(cls))
        if (f->isSerializable())
            out[f->name()] = Write(f->type(), ctx.registry.FieldAddress(cls, instance, *f), ctx);
    return out;
}

std::string FieldJson::ReadValue(const TypeDesc& type, void* value, const Json& json,
                                 const FieldJsonContext& ctx, const std::string& path) {
    try {
        Read(type, value, json, ctx, path);
        return {};
    } catch (const ReadError& e) {
        return Message(e.path, e.what);
    }
}

std::vector<std::string> FieldJson::ReadFields(const ClassInfo& cls, void* instance, const Json& object,
                                               const FieldJsonContext& ctx, ReadMode mode,
                                               const std::string& pathPrefix) {
    std::vector<std::string> errors;
    if (!object.is_object()) {
        errors.push_back(Message(pathPrefix.empty() ? "" : pathPrefix.substr(0, pathPrefix.size() - 1),
                                 "expected an object of fields" + Got(object)));
        return errors;
    }
    auto fields = ctx.registry.AllFields(cls);
    for (const auto& [key, value] : object.items()) {
        const FieldInfo* field = nullptr;
        for (const FieldInfo* f : fields)
            if (f->isSerializable() && f->name() == key) field = f;
        if (!field) {
            if (ctx.unknownKeysAreErrors) {
                errors.push_back(Message(pathPrefix + key, "'" + cls.fullName() + "' has no such field"));
                if (mode == ReadMode::StopAtFirstError) return errors;
            }
            continue;
        }
        void* address = ctx.registry.FieldAddress(cls, instance, *field);
        const TypeDesc& type = field->type();
        try {
            if (mode == ReadMode::EachFieldWhole && type.create && type.assign) {
                std::unique_ptr<void, void (*)(void*)> copy(type.create(), type.destroy);
                type.assign(copy.get(), address);
                Read(type, copy.get(), value, ctx, pathPrefix + key);
                type.assign(address, copy.get());
            } else {
                Read(type, address, value, ctx, pathPrefix + key);
            }
        } catch (const ReadError& e) {
            errors.push_back(Message(e.path, e.what));
            if (mode == ReadMode::StopAtFirstError) return errors;
        }
    }
    return errors;
}

} // namespace Engine
