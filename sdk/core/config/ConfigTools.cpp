/*
 * Loads the shipped configuration text, builds a Config from it and lays the stored patch over it
 * when the patch was saved under the same build hash. ApplyPatch works on a live Config: it parses
 * the new patch, builds a counter-patch while the old values can still be read, saves both if
 * asked, and only then updates the target. Two persistent files and two PlayerPrefs keys carry
 * this state between runs, and DiscardStoredPatch clears all four.
 */
#include "sdk/core/config/ConfigTools.h"

#include "engine/crypto/Md5.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "sdk/core/json/InvalidJsonFormatException.h"
#include "sdk/core/json/JsonParser.h"
#include "sdk/core/json/JsonProperty.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/logging/CoreLog.h"
#include "sdk/core/logging/Log.h"

#include <filesystem>

namespace Velmora::Config {

using Serialization::Json::InvalidJsonFormatException;
using Serialization::Json::JsonObjectType;
using Serialization::Json::JsonParser;
using Serialization::Json::JsonProperty;

namespace {

// The directory comes straight from the engine, so a path set through
// Host::Application::SetPersistentDataPath has no effect here.
std::filesystem::path PersistentFile(const char* name) {
    return std::filesystem::path(Engine::Application::persistentDataPath()) / name;
}

std::string ReadPersistentFile(const char* name) {
    return Engine::FileSystem::ReadFile(PersistentFile(name)).value_or(std::string());
}

// A JSON leaf keeps its type and quoting, EnquoteValue being set apart from the constructor call;
// another kind of property becomes a string.
std::shared_ptr<PropertyTree::Property> CopyOf(const PropertyTree::Property& property) {
    if (auto* json = dynamic_cast<const JsonProperty*>(&property)) {
        auto copy = std::make_shared<JsonProperty>(json->Value(), json->ObjectType);
        copy->EnquoteValue = json->EnquoteValue;
        return copy;
    }
    return std::make_shared<JsonProperty>(property.Value(), JsonObjectType::String);
}

std::shared_ptr<JsonProperty> Absent() {
    return std::make_shared<JsonProperty>("null", JsonObjectType::Null);
}

} // namespace

std::shared_ptr<Config> ConfigTools::LoadConfig(bool forceReload) {
    // A line this load logs would build the logger, whose loader asks for the configuration: it
    // must get this load's object, not start a second load. So the load's lines wait until the
    // object is in place, and a request made meanwhile (by the logger they build) gets what is there.
    static thread_local bool loading = false;
    if (loading) return lastLoadedConfig;
    if (lastLoadedConfig && !forceReload) return lastLoadedConfig;
    struct Loading {
        Loading() { loading = true; }
        ~Loading() { loading = false; }
    } mark; // ends after the held lines are written
    Log::HoldLines hold;
    // Assigned only once the load has succeeded: if LoadConfigFromText throws, the previous object
    // stays cached and the destructor of mark still clears the flag.
    lastLoadedConfig = LoadConfigFromText(LoadConfigText(false));
    return lastLoadedConfig;
}

std::shared_ptr<Config> ConfigTools::LoadConfigFromFile() {
    return LoadConfigFromText(LoadConfigText(false));
}

void ConfigTools::ResetConfigCache() {
    lastLoadedConfig.reset();
}

std::optional<std::string> ConfigTools::LoadConfigText(bool preferFile) {
    if (preferFile) {
        auto file = std::filesystem::path(Engine::Application::streamingAssetsPath()) / RelativeConfigPath;
        // This return comes before the hash check, so isConfigFileUnchanged keeps the result of
        // the last checked load, or false if there was none.
        if (std::optional<std::string> text = Engine::FileSystem::ReadFile(file)) return text;
    }
    std::string_view resource = RelativeConfigPath;
    // Turns "Core/config.json" into "Core/config" by dropping the five characters of the
    // extension.
    if (resource.ends_with(".json")) resource.remove_suffix(5);
    std::optional<std::string> text = Engine::Resources::LoadText(resource);
    if (!text || text->empty()) {
        Internal::LogWarning("Local config not found");
        return std::nullopt;
    }
    isConfigFileUnchanged = ValidateHash(*text);
    return text;
}

std::shared_ptr<Config> ConfigTools::LoadConfigFromText(const std::optional<std::string>& text) {
    if (!text) return std::make_shared<Config>();
    std::shared_ptr<PropertyTree> tree;
    try {
        tree = JsonParser::ParseJsonToPropertyTree(*text);
    } catch (const InvalidJsonFormatException&) {
        Internal::LogError("Corrupted config file. Check config.json.");
        throw;
    }
    auto config = std::make_shared<Config>(*tree);
    if (!Engine::FileSystem::Exists(PersistentFile(LastPatchFilename))) return config;
    if (Engine::PlayerPrefs::GetString(PatchedConfigHashKey) != GetConfigHash()) {
        // The application's configuration changed since the patch was stored.
        DiscardStoredPatch();
        return config;
    }
    std::string patchText = ReadPersistentFile(LastPatchFilename);
    if (patchText.empty()) return config;
    std::shared_ptr<PropertyTree> patch;
    try {
        patch = JsonParser::ParseJsonToPropertyTree(patchText);
    } catch (const InvalidJsonFormatException& e) {
        // A damaged stored patch must not keep the core from starting: start unpatched. Discarded
        // before the error is logged: the first log line configures the logger, which loads the
        // configuration again, and would meet the same patch and log it a second time.
        DiscardStoredPatch();
        Internal::LogError("Stored config patch " + PersistentFile(LastPatchFilename).string() +
                           " is corrupted and was discarded: " + e.what());
        return config;
    }
    config->Update(*patch);
    return config;
}

void ConfigTools::ApplyPatch(std::string_view patchText, bool save) {
    std::shared_ptr<Config> config = Core::Config();
    if (!config) {
        Internal::LogError("Can't apply a config patch: no configuration is loaded");
        return;
    }
    ApplyPatch(patchText, save, *config);
}

// Worked case: the configuration has a=1 and b=3, and a saved patch set a=2, so the stored
// counter-patch is {a:1}. A new patch {b:5} gives the new counter-patch {b:3}; the old one,
// updated with the new patch, becomes {a:1, b:5}, and writing that to the target restores a and
// sets b in a single update.
void ConfigTools::ApplyPatch(std::string_view patchText, bool save, Config& target) {
    const std::string id = GetChecksum(patchText);
    const std::string lastId = Engine::PlayerPrefs::GetString(LastPatchIdKey);
    const bool patchStored = Engine::FileSystem::Exists(PersistentFile(LastPatchFilename));
    // The id is a checksum of the raw bytes, so the same patch with other whitespace counts as
    // new. The file must exist too, or a remembered id would block a patch that is no longer
    // stored.
    if (!lastId.empty() && lastId == id && patchStored) {
        Internal::LogInfo("New patch is identical to currently applied one");
        return;
    }
    // Parsed before anything is written: malformed text throws to the caller with the target, the
    // files and the keys untouched.
    std::shared_ptr<PropertyTree> patch = JsonParser::ParseJsonToPropertyTree(patchText);
    if (patchStored && Engine::PlayerPrefs::GetString(PatchedConfigHashKey) == GetConfigHash()) {
        std::string counterText = ReadPersistentFile(LastCounterPatchFilename);
        std::shared_ptr<PropertyTree> oldCounter;
        try {
            if (!counterText.empty()) oldCounter = JsonParser::ParseJsonToPropertyTree(counterText);
        } catch (const InvalidJsonFormatException&) {
            oldCounter.reset();
        }
        // An empty and an unparsable counter-patch both end here. The original values cannot be
        // taken from the target instead, as it may already hold patched ones.
        if (!oldCounter) {
            Internal::LogError(
                "Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!");
            return;
        }
        // Must come before the two updates below: the merge reads old values from oldCounter and
        // target, and both are about to be overwritten. Without save, the files and keys stay as
        // they were.
        if (save) SavePatch(patchText, *ThreeWayMerge(*patch, oldCounter.get(), &target), id);
        // Keys the earlier patch changed and this one does not go back to their unpatched values.
        oldCounter->Update(*patch);
        target.Update(*oldCounter);
        return;
    }
    if (save) SavePatch(patchText, *ThreeWayMerge(*patch, nullptr, &target), id);
    target.Update(*patch);
}

void ConfigTools::SavePatch(std::string_view patchText, const PropertyTree& counterPatch,
                            const std::string& id) {
    const std::string counterText = JsonParser::GetJsonFromPropertyTree(counterPatch);
    // The counter-patch first: with the patch file unchanged, a newer counter-patch still restores
    // correctly. The bookkeeping follows only when both files are in place.
    const bool written =
        Engine::FileSystem::WriteFileAtomic(PersistentFile(LastCounterPatchFilename), counterText) &&
        Engine::FileSystem::WriteFileAtomic(PersistentFile(LastPatchFilename), patchText);
    if (!written) {
        Internal::LogError("Could not save patch on the disk because of I/O Exception");
        return;
    }
    Engine::PlayerPrefs::SetString(LastPatchIdKey, id);
    Engine::PlayerPrefs::SetString(PatchedConfigHashKey, GetConfigHash());
}

// With the hash emptied, a patch file that could not be removed fails the comparison in
// LoadConfigFromText as long as the build has a non-empty hash. The empty id makes ApplyPatch
// accept the same patch again.
void ConfigTools::DiscardStoredPatch() {
    Engine::PlayerPrefs::SetString(PatchedConfigHashKey, "");
    Engine::PlayerPrefs::SetString(LastPatchIdKey, "");
    Engine::FileSystem::Remove(PersistentFile(LastPatchFilename));
    Engine::FileSystem::Remove(PersistentFile(LastCounterPatchFilename));
}

// Walks the patch only, so keys it does not name are left out of the result. The counter-patch
// wins over the current value because the latter may already be patched: with a originally 1 and
// patched to 2, a next patch a=3 still records 1.
std::shared_ptr<PropertyTree> ConfigTools::ThreeWayMerge(const PropertyTree& patch,
                                                         const PropertyTree* counterPatch,
                                                         const PropertyTree* current) {
    auto result = std::make_shared<PropertyTree>();
    result->HasSequentialLayout = patch.HasSequentialLayout;
    for (const auto& [key, sub] : patch.PropertyTrees()) {
        const PropertyTree::TreePtr* fromCounter =
            counterPatch ? counterPatch->PropertyTrees().Find(key) : nullptr;
        const PropertyTree::TreePtr* fromCurrent = current ? current->PropertyTrees().Find(key) : nullptr;
        if (fromCounter || fromCurrent) {
            result->AddPropertyTree(key, ThreeWayMerge(*sub, fromCounter ? fromCounter->get() : nullptr,
                                                       fromCurrent ? fromCurrent->get() : nullptr));
        } else {
            // A section known to neither side becomes one null leaf, not a tree of nulls:
            // {x:{y:1}} gives {x:null}.
            result->AddProperty(key, Absent());
        }
    }
    for (const auto& [key, property] : patch.Properties()) {
        const PropertyTree::PropertyPtr* fromCounter =
            counterPatch ? counterPatch->Properties().Find(key) : nullptr;
        const PropertyTree::PropertyPtr* fromCurrent = current ? current->Properties().Find(key) : nullptr;
        // Copies: the counter-patch must not share leaves with the live configuration.
        if (fromCounter) {
            result->AddProperty(key, CopyOf(**fromCounter));
        } else if (fromCurrent) {
            result->AddProperty(key, CopyOf(**fromCurrent));
        } else {
            result->AddProperty(key, Absent());
        }
    }
    return result;
}

// Finds a static string field by name through reflection, so both names must match those in
// RegisterConfigTypes. A failed lookup gives an empty hash, and the kind is checked before the
// cast because the address carries no type.
std::string ConfigTools::GetConfigHash() {
    const Engine::ClassInfo* type = Utility::ReflectionUtility::GetType("Velmora.Data.Config.ConfigHash");
    if (!type) return {};
    const Engine::FieldInfo* field = type->FindField("HashValue");
    if (!field || !field->isStatic() || field->type().kind != Engine::TypeKind::String) return {};
    return *static_cast<const std::string*>(field->Address(static_cast<const void*>(nullptr)));
}

// An exact string comparison; an empty build hash never matches, since a checksum has 32 digits.
bool ConfigTools::ValidateHash(std::string_view text) {
    return GetChecksum(text) == GetConfigHash();
}

std::string ConfigTools::GetChecksum(std::string_view text) {
    return Engine::Md5Hex(text);
}

} // namespace Velmora::Config
