#include "engine/content/ContentLoader.h"

#include "engine/content/ContentReader.h"
#include "engine/content/ObjectCloner.h"
#include "engine/core/Scene.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/SpriteSizes.h"

#include <algorithm>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

} // namespace

// Loads nest (a scene names prefabs, a prefab names assets ...). When the outermost load fails,
// everything the nested loads added goes too, so no cache keeps objects that refer to a failed file.
class ContentLoader::Session {
public:
    explicit Session(ContentLoader& loader) : loader_(loader) { ++loader_.depth_; }
    ~Session() {
        if (--loader_.depth_ > 0) return;
        if (!committed_) loader_.Rollback();
        loader_.newTemplates_.clear();
        loader_.newAssets_.clear();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    void Commit() { committed_ = true; }

    Json Read(const std::string& file) const {
        auto path = FileSystem::ConfinedJoin(loader_.root_, file);
        if (!path) throw ContentError(file, "not a path inside the content directory");
        auto text = FileSystem::ReadFile(*path);
        if (!text) throw ContentError(file, "cannot read the file");
        JsonReader::Result read = JsonReader::Parse(*text);
        if (!read.ok()) throw ContentError(file, read.error);
        return std::move(read.value);
    }

private:
    ContentLoader& loader_;
    bool committed_ = false;
};

ContentLoader::ContentLoader(World& world)
    : WorldModule(world), registry_(&TypeRegistry::Default()), root_(DefaultContentRoot()) {}

ContentLoader::~ContentLoader() {
    // Templates first: their components may hold references to assets.
    templates_.clear();
    assets_.clear();
}

std::filesystem::path ContentLoader::DefaultContentRoot() {
    return Application::contentPath();
}

void ContentLoader::Configure(TypeRegistry& registry, std::filesystem::path contentRoot) {
    templates_.clear();
    assets_.clear();
    registry_ = &registry;
    root_ = std::move(contentRoot);
    settingsApplied_ = false;
}

std::string ContentLoader::Normalize(const std::string& kind, const std::string& name) const {
    std::string key = std::filesystem::path(name).lexically_normal().generic_string();
    if (name.empty() || key.empty() || key == "." || key.back() == '/')
        throw ContentError(kind + "/" + name, "not a valid " + kind.substr(0, kind.size() - 1) + " name");
    return key;
}

ContentLoader::Holder ContentLoader::MakeHolder(const std::string& label) {
    Holder h;
    h.scene = std::make_unique<Scene>(world(), label);
    h.holder = &GameObject::Create(label, h.scene.get());
    // Everything below stays inactive in the hierarchy: no hook runs and no module sees it.
    h.holder->SetActive(false);
    return h;
}

void ContentLoader::Rollback() {
    for (const std::string& name : newTemplates_)
        templates_.erase(name);
    for (const std::string& path : newAssets_)
        assets_.erase(path);
}

Scene& ContentLoader::LoadScene(const std::string& name) {
    // During a frame the whole load, file reading included, waits for the frame's end (see
    // World::LoadScene); a file that does not load is logged then.
    if (world().isInFrame()) {
        world().RequestSceneLoad(name, [this, name] { LoadScene(name); });
        return world().activeScene();
    }
    const std::string key = Normalize("scenes", name);
    ApplyProjectSettings();
    const std::string file = "scenes/" + key + ".json";
    Holder staging;
    {
        Session session(*this);
        Json doc = session.Read(file);
        staging = MakeHolder("scene " + key);
        ContentReader reader(*this, file);
        reader.BuildObjects(doc, *staging.scene, staging.holder->transform(), false);
        reader.ResolveExternal();
        session.Commit();
    }
    // The file loaded whole; the scene gets a copy, so its objects are created like any others and
    // the staging objects go without ever having run a hook.
    std::vector<const GameObject*> roots;
    for (Transform* child : staging.holder->transform().children())
        roots.push_back(&child->gameObject());
    ObjectCloner cloner(*registry_);
    return world().LoadScene(
        key, [&](Scene& scene) { cloner.Clone(roots, scene); }, file);
}

GameObject& ContentLoader::Prefab(const std::string& name) {
    const std::string key = Normalize("prefabs", name);
    ApplyProjectSettings();
    if (auto it = templates_.find(key); it != templates_.end()) {
        if (it->second.root) return *it->second.root;
        templates_.erase(it);
    }
    const std::string file = "prefabs/" + key + ".json";
    if (building_.count(key))
        throw ContentError(file,
                           "the prefab is still being built: a prefab cannot name a prefab that contains it");
    Session session(*this);
    Json doc = session.Read(file);
    Holder holder = MakeHolder("prefab " + key);
    ContentReader reader(*this, file);
    building_.insert(key);
    try {
        holder.root =
            Ref<GameObject>(reader.BuildObjects(doc, *holder.scene, holder.holder->transform(), true));
    } catch (...) {
        building_.erase(key);
        throw;
    }
    building_.erase(key);
    GameObject& root = *holder.root;
    templates_.emplace(key, std::move(holder));
    newTemplates_.push_back(key);
    reader.ResolveExternal();
    session.Commit();
    return root;
}

ScriptableObject& ContentLoader::LoadAsset(const std::string& path) {
    // A loaded asset's own path is normal already: records name their assets that way.
    if (auto it = assets_.find(path); it != assets_.end()) return *it->second;
    const std::string key = Normalize("assets", path);
    if (auto it = assets_.find(key); it != assets_.end()) return *it->second;
    const std::string file = AssetFile(key);
    Session session(*this);
    Json doc = session.Read(file);
    if (!doc.is_object()) throw ContentError(file, "expected an object with \"type\" and \"fields\"");
    for (const auto& [k, v] : doc.items())
        if (k != "type" && k != "fields") throw ContentError(file, "unknown key '" + k + "'");
    const Json* type = Member(doc, "type");
    if (!type || !type->is_string()) throw ContentError(file, "\"type\" must be the class name of the asset");
    const std::string typeName = type->get<std::string>();
    const ClassInfo* cls = registry_->FindIncludingFormerNames(typeName);
    if (!cls) throw ContentError(file, "no type named '" + typeName + "' is registered");
    if (!cls->isAsset()) throw ContentError(file, "type '" + typeName + "' is not a ScriptableObject");
    if (!cls->canCreate()) throw ContentError(file, "type '" + typeName + "' cannot be created");

    std::shared_ptr<void> object = cls->CreateShared();
    auto* asset = dynamic_cast<ScriptableObject*>(cls->AsObject(object.get()));
    std::shared_ptr<ScriptableObject> owned(object, asset);
    asset->SetName(std::filesystem::path(key).filename().string());
    asset->assetPath_ = key;
    // Cached before its fields are read, so assets and prefabs that name each other resolve.
    assets_.emplace(key, owned);
    newAssets_.push_back(key);
    ContentReader reader(*this, file);
    if (const Json* fields = Member(doc, "fields")) reader.ReadAssetFields(*cls, object.get(), *fields);
    reader.ResolveExternal();
    session.Commit();
    return *asset;
}

std::vector<ScriptableObject*> ContentLoader::LoadAssets(const std::string& folder) {
    std::string name = folder;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back(); // a folder may be written "items/"
    const std::string key = Normalize("assets", name);
    auto dir = FileSystem::ConfinedJoin(root_ / "assets", key);
    if (!dir) throw ContentError("assets/" + key, "not a path inside the content directory");
    std::vector<std::string> paths;
    std::vector<std::pair<std::filesystem::path, std::string>> pending{{*dir, key}};
    while (!pending.empty()) {
        auto [at, prefix] = std::move(pending.back());
        pending.pop_back();
        for (const std::filesystem::path& entry : FileSystem::List(at)) {
            std::error_code ec;
            const std::string name = entry.filename().string();
            // Linked folders are not walked: a link may lead back up and never end.
            if (std::filesystem::symlink_status(entry, ec).type() == std::filesystem::file_type::directory) {
                pending.emplace_back(entry, prefix + "/" + name);
            } else if (entry.extension() == ".json" && std::filesystem::is_regular_file(entry, ec)) {
                paths.push_back(prefix + "/" + entry.stem().string());
            }
        }
    }
    if (paths.empty() && !FileSystem::Exists(*dir)) Log::Warning("LoadAssets: no folder assets/" + key);
    std::sort(paths.begin(), paths.end());
    // All or nothing: a file that does not load takes the assets this call added with it.
    Session session(*this);
    std::vector<ScriptableObject*> assets;
    assets.reserve(paths.size());
    for (const std::string& path : paths)
        assets.push_back(&LoadAsset(path));
    session.Commit();
    return assets;
}

void ContentLoader::ApplyProjectSettings() {
    if (settingsApplied_) return;
    // Set first: the settings' own references may load prefabs, which come back here.
    settingsApplied_ = true;
    auto present = [&](const char* path) {
        auto file = FileSystem::ConfinedJoin(root_, AssetFile(path));
        return file && FileSystem::Exists(*file);
    };
    try {
        if (present(kPhysicsSettings)) {
            std::string error =
                LoadAsset<PhysicsSettings>(kPhysicsSettings).ApplyTo(world().Module<PhysicsWorld>());
            if (!error.empty()) throw ContentError(AssetFile(kPhysicsSettings), error);
        }
        if (present(kSpriteTable)) {
            const SpriteTable& table = LoadAsset<SpriteTable>(kSpriteTable);
            std::string error = table.Check();
            if (!error.empty()) throw ContentError(AssetFile(kSpriteTable), error);
            SpriteSizes::Of(world()).Add(table);
        }
    } catch (...) {
        settingsApplied_ = false;
        throw;
    }
}

} // namespace Engine
