/*
 * Turns the parsed JSON of one content file into objects or asset fields. BuildObjects checks the
 * entries, creates the objects parents first and fills their fields; references met on the way are
 * only queued, because their targets may not exist yet. References by id are set at the end of
 * BuildObjects, followed by the binding of events, while asset and prefab references wait for
 * ResolveExternal. Errors found here leave through Fail as a ContentError, and objects made by
 * then are left for the caller to drop.
 */
#include "engine/content/ContentReader.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ObjectCloner.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/PersistentCall.h"

#include <algorithm>
#include <map>

namespace Engine {

namespace {

using Json = ContentReader::Json;

// Fields are read relative to the start of the whole object, and with multiple inheritance a
// Component pointer may point into its middle. dynamic_cast to void* gives the start of the most
// derived object.
void* Whole(Component* c) {
    return dynamic_cast<void*>(c);
}

const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string UnknownKey(const Json& object, std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : object.items())
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) return key;
    return {};
}

// Marks the objects whose parent chain comes back to them, in one pass: each chain is walked until it
// meets a root, an object already settled, or itself.
std::vector<bool> OnParentCycle(const std::vector<size_t>& parentOf) {
    const size_t n = parentOf.size();
    // For parents {1, 2, 1} the walk from 0 puts 0, 1 and 2 on the path and comes back to 1. The
    // backward pass marks 2 and 1 and stops, so 0 leads into the cycle without being on it.
    enum : unsigned char { kNew, kOnPath, kSettled };
    std::vector<unsigned char> state(n, kNew);
    std::vector<bool> onCycle(n, false);
    std::vector<size_t> path;
    for (size_t start = 0; start < n; ++start) {
        path.clear();
        size_t at = start;
        while (at < n && state[at] == kNew) {
            state[at] = kOnPath;
            path.push_back(at);
            at = parentOf[at];
        }
        // Only meeting an object of this same path closes a new cycle; one behind a settled object
        // was marked when that object was settled.
        if (at < n && state[at] == kOnPath)
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                onCycle[*it] = true;
                if (*it == at) break;
            }
        for (size_t p : path)
            state[p] = kSettled;
    }
    return onCycle;
}

} // namespace

ContentReader::ContentReader(ContentLoader& loader, std::string file)
    : loader_(loader), registry_(loader.registry()), file_(std::move(file)), ctx_{loader.registry()} {
    ctx_.unknownKeysAreErrors = true;
    // The hooks capture this reader by address, so it must stay in place for as long as ctx_ is
    // used.
    ctx_.readRef = [this](const TypeDesc& type, void* value, const Json& j, const std::string& path) {
        return ReadRef(type, value, j, path);
    };
    // Events met in fields are noted here and bound later by BindEvents; other structs are
    // ignored. The pointer kept in events_ leads into the object being filled, which has to stay
    // at the same address until then.
    ctx_.structRead = [this](const TypeDesc& type, void* value, const std::string& path) {
        const ClassInfo* cls = registry_.Find(type.target);
        if (!cls || !registry_.IsAssignable(*cls, typeid(PersistentEventBase))) return;
        auto* event = static_cast<PersistentEventBase*>(registry_.Upcast(*cls, typeid(PersistentEventBase), value));
        if (event) events_.push_back({event, (context_.empty() ? "" : context_ + ": ") + "field '" + path + "'"});
    };
}

// Runs once every object exists and the local references are set. The first call that does not
// bind fails the file, and the message gives its index.
void ContentReader::BindEvents() {
    auto events = std::move(events_);
    events_.clear();
    for (const BoundEvent& e : events)
        for (size_t i = 0; i < e.event->persistentCalls.size(); ++i) {
            std::string error = e.event->persistentCalls[i].Bind(registry_, e.event->HasTextArgument());
            if (!error.empty()) Fail(e.context + ": persistentCalls[" + std::to_string(i) + "]: " + error);
        }
}

void ContentReader::Fail(const std::string& message) const {
    throw ContentError(file_, message);
}

// Returns an error text, or an empty string when the reference is well formed. Only null takes
// effect here; the other forms are queued with the raw address of the field, so the field must not
// move until the queue is worked off. Whether the target exists and has the right class shows only
// then.
std::string ContentReader::ReadRef(const TypeDesc& type, void* value, const Json& j,
                                   const std::string& path) {
    if (j.is_null()) {
        type.setRef(value, nullptr);
        return {};
    }
    // Starts as an asset reference; the object forms below change the kind. The context is copied
    // now because context_ changes with the next ReadFields call.
    Fixup f{&type, value, Fixup::Kind::Asset,
            0,     {},    (context_.empty() ? "" : context_ + ": ") + "field '" + path + "'",
            {}};
    if (j.is_string()) {
        f.name = j.get<std::string>();
        if (f.name.empty()) return "an asset path cannot be empty";
        external_.push_back(std::move(f));
        return {};
    }
    if (j.is_object() && j.size() == 1) {
        if (const Json* id = Member(j, "id"); id && id->is_number_integer()) {
            if (!allowLocal_) return "an asset cannot refer to objects by id";
            f.kind = Fixup::Kind::Local;
            f.id = id->get<int64_t>();
            local_.push_back(std::move(f));
            return {};
        }
        if (const Json* prefab = Member(j, "prefab"); prefab && prefab->is_string()) {
            f.kind = Fixup::Kind::Prefab;
            f.name = prefab->get<std::string>();
            external_.push_back(std::move(f));
            return {};
        }
    }
    if (j.is_object() && j.size() == 2) {
        const Json* id = Member(j, "id");
        const Json* inside = Member(j, "path");
        if (id && id->is_number_integer() && inside && inside->is_string()) {
            if (!allowLocal_) return "an asset cannot refer to objects by id";
            f.kind = Fixup::Kind::Local;
            f.id = id->get<int64_t>();
            f.path = inside->get<std::string>();
            if (f.path.empty()) return "\"path\" names an object under the one of \"id\" (\"Body/Hand\")";
            local_.push_back(std::move(f));
            return {};
        }
    }
    return "expected null, an asset path, {\"id\": n}, {\"id\": n, \"path\": \"a/b\"} or {\"prefab\": "
           "\"name\"}, got " +
           FieldJson::Quote(j);
}

// context_ is set first because the hooks in ctx_ use it to name the owner of each queued
// reference and event. An error may leave the instance partly filled, so Fail gives up the whole
// file.
void ContentReader::ReadFields(const ClassInfo& cls, void* instance, const Json& fields,
                               const std::string& context) {
    context_ = context;
    auto errors = FieldJson::ReadFields(cls, instance, fields, ctx_, FieldJson::ReadMode::StopAtFirstError);
    if (!errors.empty()) Fail(context.empty() ? errors.front() : context + ": " + errors.front());
}

// Local references stay off for the rest of this reader's life, so it cannot serve BuildObjects
// with references by id afterwards.
void ContentReader::ReadAssetFields(const ClassInfo& cls, void* instance, const Json& fields) {
    allowLocal_ = false;
    ReadFields(cls, instance, fields, {});
    // Assets name no scene objects, so their events carry no listeners to bind.
    events_.clear();
}

// Checks the ids, parents and top-level keys of all entries before the first object is made.
// Returns the parentless object for a prefab and null for a scene. An empty array is accepted for
// a scene, while a prefab then fails the root count.
GameObject* ContentReader::BuildObjects(const Json& doc, Scene& scene, Transform& holder, bool prefab) {
    if (!doc.is_object()) Fail("expected an object with \"objects\", got " + FieldJson::Quote(doc));
    if (std::string key = UnknownKey(doc, {"objects"}); !key.empty()) Fail("unknown key '" + key + "'");
    const Json* objects = Member(doc, "objects");
    if (!objects || !objects->is_array()) Fail("\"objects\" must be an array of objects");

    std::vector<ObjectEntry> entries;
    std::map<int64_t, size_t> byId;
    for (size_t i = 0; i < objects->size(); ++i) {
        const Json& e = (*objects)[i];
        std::string where = "objects[" + std::to_string(i) + "]";
        if (!e.is_object()) Fail(where + ": expected an object, got " + FieldJson::Quote(e));
        const Json* id = Member(e, "id");
        if (!id || !id->is_number_integer()) Fail(where + ": \"id\" must be an integer");
        // This name is only for messages, such as "object 'Player' (id 3)". A "name" or "prefab"
        // of the wrong type is passed over here and reported by CreateObject.
        std::string name = "GameObject";
        if (const Json* n = Member(e, "name"); n && n->is_string()) {
            name = n->get<std::string>();
        } else if (const Json* p = Member(e, "prefab"); p && p->is_string()) {
            name = p->get<std::string>();
        }
        ObjectEntry entry{&e, id->get<int64_t>(),
                          "object '" + name + "' (id " + std::to_string(id->get<int64_t>()) + ")"};
        if (std::string key = UnknownKey(e, {"id", "name", "tag", "layer", "active", "parent", "prefab",
                                             "transform", "components", "overrides"});
            !key.empty())
            Fail(entry.context + ": unknown key '" + key + "'");
        if (const Json* p = Member(e, "parent")) {
            if (!p->is_number_integer())
                Fail(entry.context + ": \"parent\" must be the local id of an object");
            entry.hasParent = true;
            entry.parent = p->get<int64_t>();
        }
        if (!byId.emplace(entry.id, entries.size()).second)
            Fail(entry.context + ": id " + std::to_string(entry.id) + " is used twice");
        entries.push_back(std::move(entry));
    }
    size_t rootCount =
        std::count_if(entries.begin(), entries.end(), [](const ObjectEntry& s) { return !s.hasParent; });
    if (prefab && rootCount != 1)
        Fail("a prefab has exactly one object without a parent; this one has " + std::to_string(rootCount));

    // Parents are resolved before any object exists, so that each object is made under its parent,
    // parents first: then no object moves and no step walks a chain of parents or a list of siblings.
    constexpr size_t kRoot = static_cast<size_t>(-1);
    // kRoot stands both for a real root and for a parent id that was not found; hasParent tells
    // them apart in the check below. As the largest size_t it also ends the walk in OnParentCycle.
    std::vector<size_t> parentOf(entries.size(), kRoot);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].hasParent)
            if (auto it = byId.find(entries[i].parent); it != byId.end()) parentOf[i] = it->second;
    const std::vector<bool> onCycle = OnParentCycle(parentOf);
    for (size_t i = 0; i < entries.size(); ++i) {
        const ObjectEntry& entry = entries[i];
        if (entry.hasParent && parentOf[i] == kRoot)
            Fail(entry.context + ": parent " + std::to_string(entry.parent) + ": no object with that id");
        if (onCycle[i]) Fail(entry.context + ": its parent chain leads back to itself");
    }

    // Breadth first from the roots; children of one parent keep their file order.
    std::vector<size_t> childStart(entries.size() + 1, 0);
    // Counts the children of each parent one slot to the right, so that running sums give the
    // start of each parent's range. Parents root, 0, 0, 1 count to {0, 2, 1, 0, 0} and sum to {0,
    // 2, 3, 3, 3}: object 0 owns children[0] and children[1], object 1 owns children[2], the
    // others nothing.
    for (size_t p : parentOf)
        if (p != kRoot) ++childStart[p + 1];
    for (size_t i = 0; i < entries.size(); ++i)
        childStart[i + 1] += childStart[i];
    std::vector<size_t> children(childStart.back());
    {
        std::vector<size_t> fill(childStart.begin(), childStart.end() - 1);
        for (size_t i = 0; i < entries.size(); ++i)
            if (parentOf[i] != kRoot) children[fill[parentOf[i]]++] = i;
    }
    std::vector<size_t> order;
    order.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        if (parentOf[i] == kRoot) order.push_back(i);
    // The list grows while it is walked, so it is indexed and its size is read anew each time.
    // With missing parents and cycles ruled out, every entry is reached exactly once.
    for (size_t k = 0; k < order.size(); ++k)
        for (size_t c = childStart[order[k]]; c < childStart[order[k] + 1]; ++c)
            order.push_back(children[c]);
    for (size_t i : order)
        CreateObject(entries[i], scene, holder, parentOf[i] == kRoot ? holder : entries[parentOf[i]].go->transform());

    // Local references may point forward in the file, so they are set only now. Paths are looked
    // up in the finished hierarchy, which includes renames by overrides and children the file
    // itself placed under the object.
    for (const Fixup& f : local_) {
        auto it = byId.find(f.id);
        if (it == byId.end()) Fail(f.context + ": no object with id " + std::to_string(f.id));
        const ObjectEntry& target = entries[it->second];
        GameObject* go = target.go;
        std::string what = target.context;
        if (!f.path.empty()) {
            std::string error;
            go = FindPath(*target.go, f.path, error);
            if (!go) Fail(f.context + ": " + target.context + ": " + error);
            what += " at '" + f.path + "'";
        }
        if (!f.type->setRef(f.value, go))
            Fail(f.context + ": " + what + " has no '" + registry_.NameOf(f.type->target) + "'");
    }
    local_.clear();
    BindEvents();

    if (!prefab) return nullptr;
    for (const ObjectEntry& entry : entries)
        if (!entry.hasParent) return entry.go;
    return nullptr;
}

// The caller must have created the parent already. The prefab or transform class is settled first,
// since it decides what the later keys can change; then come the object's own keys, its transform
// and components, and last the overrides. Children listed in the file are not there yet, because
// parents are created first.
void ContentReader::CreateObject(ObjectEntry& entry, Scene& scene, Transform& holder, Transform& parent) {
    const Json& e = *entry.json;
    const Json* prefabName = Member(e, "prefab");
    const Json* transform = Member(e, "transform");
    if (const Json* n = Member(e, "name"); n && !n->is_string())
        Fail(entry.context + ": \"name\" must be a string");
    GameObject* go = nullptr;
    if (prefabName) {
        if (!prefabName->is_string()) Fail(entry.context + ": \"prefab\" must be a prefab name");
        std::string name = prefabName->get<std::string>();
        GameObject* original = nullptr;
        // A prefab that does not load is reported against this object with the inner message
        // appended, so nested prefabs leave a trail from the outer file to the failing one. A
        // prefab that contains itself ends here too, because the loader throws while it is still
        // being built.
        try {
            original = &loader_.Prefab(name);
        } catch (const ContentError& error) {
            Fail(entry.context + ": prefab '" + name + "': " + error.what());
        }
        go = ObjectCloner(registry_).Clone({original}, scene, &holder).roots.front();
        if (const Json* n = Member(e, "name")) go->SetName(n->get<std::string>());
    } else {
        std::string name = Member(e, "name") ? Member(e, "name")->get<std::string>() : "GameObject";
        // The transform class is needed at creation, before the rest of "transform" is read. A
        // "transform" that is not an object is passed over here and refused by ApplyTransform.
        const Json* type = transform && transform->is_object() ? Member(*transform, "type") : nullptr;
        if (type) {
            const ClassInfo* cls =
                type->is_string() ? registry_.FindIncludingFormerNames(type->get<std::string>()) : nullptr;
            if (!cls || !cls->isTransform() || !cls->canCreate())
                Fail(entry.context + ": transform: " + FieldJson::Quote(*type) +
                     " is not a registered transform class");
            go = cls->CreateObjectWithTransform(name, &scene);
        } else {
            go = &GameObject::Create(name, &scene);
        }
        go->transform().SetParent(&holder, false);
    }
    entry.go = go;

    ApplyObjectKeys(e, *go, entry.context);
    if (transform) ApplyTransform(*transform, *go, entry.context, prefabName != nullptr);
    if (const Json* components = Member(e, "components"))
        ApplyComponents(*components, *go, entry.context, prefabName != nullptr);
    if (const Json* overrides = Member(e, "overrides")) {
        if (!prefabName) Fail(entry.context + ": \"overrides\" change objects inside a prefab instance");
        ApplyOverrides(*overrides, *go, entry.context);
    }
    // Read under the holder like every object, then moved while it is still childless and the
    // holder's newest child, which costs nothing proportional to the file.
    if (&parent != &holder) go->transform().SetParent(&parent, false);
}

// Serves whole objects and overrides alike. An absent key leaves the value as it is, so a prefab
// copy keeps what it was cloned with.
void ContentReader::ApplyObjectKeys(const Json& e, GameObject& go, const std::string& context) {
    if (const Json* tag = Member(e, "tag")) {
        if (!tag->is_string() || tag->get<std::string>().empty())
            Fail(context + ": \"tag\" must be a non-empty string");
        go.SetTag(tag->get<std::string>());
    }
    if (const Json* layer = Member(e, "layer")) {
        int number = -1;
        if (layer->is_string()) {
            number = loader_.world().Module<PhysicsWorld>().NameToLayer(layer->get<std::string>());
            if (number < 0)
                Fail(context + ": \"layer\": no layer is named " + FieldJson::Quote(*layer) +
                     " (layer names are in assets/" + ContentLoader::kPhysicsSettings + ".json)");
        } else if (layer->is_number_integer() && layer->get<int64_t>() >= 0 && layer->get<int64_t>() <= 31) {
            // The range was checked on 64 bits before this cast: 4294967297 is refused rather than
            // narrowed to 1.
            number = static_cast<int>(layer->get<int64_t>());
        } else {
            Fail(context + ": \"layer\" must be a layer name or an integer from 0 to 31");
        }
        go.SetLayer(number);
    }
    if (const Json* active = Member(e, "active")) {
        if (!active->is_boolean()) Fail(context + ": \"active\" must be true or false");
        go.SetActive(active->get<bool>());
    }
}

// Follows the path one name at a time through direct children. For "Body/Hand" the first round
// finds Body and cuts rest to "Hand"; the second finds Hand and returns it, as no slash is left.
// On failure it returns null and fills error. The root itself cannot be named, since an empty path
// is refused.
GameObject* ContentReader::FindPath(GameObject& root, const std::string& path, std::string& error) {
    GameObject* at = &root;
    std::string_view rest = path;
    std::string walked;
    for (;;) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // Also catches a leading, doubled or trailing slash: "Body/" leaves nothing for the second
        // round.
        if (part.empty()) {
            error = "'" + path + "' is not a path of child names (\"Body/Hand\")";
            return nullptr;
        }
        const std::string parent = "'" + (walked.empty() ? root.name() : walked) + "'";
        GameObject* next = nullptr;
        int found = 0;
        for (Transform* child : at->transform().children())
            if (child->gameObject().name() == part && found++ == 0) next = &child->gameObject();
        if (found == 0) {
            error = "no object at '" + path + "': " + parent + " has no child '" + std::string(part) + "'";
            return nullptr;
        }
        // The first of several would depend on child order the file cannot see: refuse the guess.
        if (found > 1) {
            error = "'" + path + "' names more than one object: " + parent + " has " + std::to_string(found) +
                    " children named '" + std::string(part) + "'";
            return nullptr;
        }
        at = next;
        walked += (walked.empty() ? "" : "/") + std::string(part);
        if (slash == std::string_view::npos) return at;
        rest.remove_prefix(slash + 1);
    }
}

// Each entry sees the names as they stand at that moment: once one has renamed Body/Hand to Claw,
// later entries have to say Body/Claw. Children the file adds to the instance cannot be reached,
// as they are attached later.
void ContentReader::ApplyOverrides(const Json& list, GameObject& root, const std::string& context) {
    if (!list.is_array()) Fail(context + ": \"overrides\" must be an array");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& o = list[i];
        const std::string at = context + ": overrides[" + std::to_string(i) + "]";
        if (!o.is_object()) Fail(at + ": expected an object, got " + FieldJson::Quote(o));
        const Json* path = Member(o, "path");
        if (!path || !path->is_string()) Fail(at + ": \"path\" must name an object inside the instance");
        const std::string where = context + ": path '" + path->get<std::string>() + "'";
        if (std::string key =
                UnknownKey(o, {"path", "name", "tag", "layer", "active", "transform", "components"});
            !key.empty())
            Fail(where + ": unknown key '" + key + "'");
        std::string error;
        GameObject* go = FindPath(root, path->get<std::string>(), error);
        if (!go) Fail(at + ": " + error);
        if (const Json* n = Member(o, "name")) {
            if (!n->is_string()) Fail(where + ": \"name\" must be a string");
            go->SetName(n->get<std::string>());
        }
        ApplyObjectKeys(o, *go, where);
        if (const Json* t = Member(o, "transform")) ApplyTransform(*t, *go, where, true);
        if (const Json* components = Member(o, "components")) ApplyComponents(*components, *go, where, true);
    }
}

// Changes only what the entry names, so a prefab copy keeps the rest of its transform. Registered
// fields are read last, on top of the values set before them.
void ContentReader::ApplyTransform(const Json& t, GameObject& go, const std::string& context,
                                   bool prefabInstance) {
    const std::string where = context + ": transform";
    if (!t.is_object()) Fail(where + ": expected an object, got " + FieldJson::Quote(t));
    if (std::string key = UnknownKey(t, {"position", "rotation", "euler", "scale", "type", "fields"});
        !key.empty())
        Fail(where + ": unknown key '" + key + "'");
    if (prefabInstance && Member(t, "type"))
        Fail(where + ": a prefab instance keeps the prefab's transform class");
    if (Member(t, "rotation") && Member(t, "euler"))
        Fail(where + ": give \"rotation\" or \"euler\", not both");
    FieldJsonContext plain{registry_};
    Transform& tr = go.transform();
    auto read = [&](const char* key, const TypeDesc& type, void* value) {
        const Json* j = Member(t, key);
        if (!j) return false;
        std::string error = FieldJson::ReadValue(type, value, *j, plain, key);
        if (!error.empty()) Fail(where + ": " + error);
        return true;
    };
    Vector3 v;
    Quaternion q;
    if (read("position", Describe<Vector3>(), &v)) tr.SetLocalPosition(v);
    if (read("rotation", Describe<Quaternion>(), &q)) {
        // The sum is the squared length, so the limit is a length of 0.001: (0, 0, 0, 0.0005) sums
        // to 2.5e-7 and is refused, while (0, 0, 0, 0.01) sums to 1e-4 and passes.
        if (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 1e-6f)
            Fail(where + ": field 'rotation': a rotation needs a quaternion of non-zero length");
        tr.SetLocalRotation(q);
    }
    if (read("euler", Describe<Vector3>(), &v)) tr.SetLocalEulerAngles(v);
    if (read("scale", Describe<Vector3>(), &v)) tr.SetLocalScale(v);
    if (const Json* fields = Member(t, "fields")) {
        // typeid of the reference gives the actual class of the transform, whether it came from
        // "type" or from the prefab.
        const ClassInfo* cls = registry_.Find(std::type_index(typeid(tr)));
        if (!cls) Fail(where + ": transform class '" + registry_.NameOf(typeid(tr)) + "' is not registered");
        ReadFields(*cls, Whole(&tr), *fields, where);
    }
}

// On a plain object each entry adds a component, so two entries of one class give two. On a prefab
// instance the second entry finds the component that the first one changed or added, and changes
// it again.
void ContentReader::ApplyComponents(const Json& list, GameObject& go, const std::string& context,
                                    bool prefabInstance) {
    if (!list.is_array()) Fail(context + ": \"components\" must be an array");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string where = context + ": components[" + std::to_string(i) + "]";
        if (!entry.is_object()) Fail(where + ": expected an object, got " + FieldJson::Quote(entry));
        const Json* type = Member(entry, "type");
        if (!type || !type->is_string()) Fail(where + ": \"type\" must be a class name");
        const std::string typeName = type->get<std::string>();
        where = context + ": component '" + typeName + "'";
        if (std::string key = UnknownKey(entry, {"type", "enabled", "fields"}); !key.empty())
            Fail(where + ": unknown key '" + key + "'");
        const ClassInfo* cls = registry_.FindIncludingFormerNames(typeName);
        if (!cls) Fail(where + ": no type named '" + typeName + "' is registered");

        Component* target = nullptr;
        // The class must match exactly: a component of a derived class is not taken for its base.
        // Former names still match, because the lookup above has already turned them into the
        // current ClassInfo.
        if (prefabInstance)
            for (size_t k = 1; k < go.components().size() && !target; ++k) {
                Component& c = *go.components()[k];
                if (!c.destroying_ && registry_.Find(std::type_index(typeid(c))) == cls) target = &c;
            }
        std::unique_ptr<Component> made;
        if (!target) {
            std::string error;
            made = registry_.CreateComponent(typeName, &error);
            if (!made) Fail(where + ": " + error);
            target = made.get();
        }
        if (const Json* enabled = Member(entry, "enabled")) {
            if (!enabled->is_boolean()) Fail(where + ": \"enabled\" must be true or false");
            target->SetEnabled(enabled->get<bool>());
        }
        if (const Json* fields = Member(entry, "fields")) ReadFields(*cls, Whole(target), *fields, where);
        // A new component is attached only after its enabled flag and fields are set. The move
        // hands over the pointer and not the object, so field addresses queued by ReadFields stay
        // valid.
        if (made) go.AttachComponent(std::move(made));
    }
}

// For a prefab or asset the loader calls this once the object is in its cache, so files that name
// each other find the cached entry instead of loading in a circle.
void ContentReader::ResolveExternal() {
    auto pending = std::move(external_);
    external_.clear();
    for (const Fixup& f : pending) {
        Object* target = nullptr;
        try {
            if (f.kind == Fixup::Kind::Prefab) {
                target = &loader_.Prefab(f.name);
            } else {
                target = &loader_.LoadAsset(f.name);
            }
        } catch (const ContentError& error) {
            Fail(f.context + ": " + error.what());
        }
        // A refusal means the target loaded but does not fit the field: a prefab lacks the wanted
        // component, or an asset is of another class.
        if (f.type->setRef(f.value, target)) continue;
        std::string wanted = registry_.NameOf(f.type->target);
        if (f.kind == Fixup::Kind::Prefab)
            Fail(f.context + ": prefab '" + f.name + "' has no '" + wanted + "'");
        Fail(f.context + ": asset '" + f.name + "' is a '" + registry_.NameOf(typeid(*target)) +
             "', not a '" + wanted + "'");
    }
}

} // namespace Engine
