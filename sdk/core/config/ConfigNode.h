#pragma once

#include "engine/content/ScriptableObject.h"
#include "engine/events/Event.h"
#include "sdk/core/json/IDeserializationCallback.h"
#include "sdk/core/config/IExternalUpdateController.h"
#include "sdk/core/config/IExternalUpdateNotifier.h"

#include <memory>
#include <string>
#include <vector>

namespace Velmora::Google::Sheets {

// Where an editor imported a node from; carried in the node, unused at run time.
struct GoogleSheetsCache {
    std::string url;
    std::vector<std::string> sheetsNames;
    std::vector<std::string> sheetsGuids;
    std::string preferredSheet;

    // The guid beside the first sheet name equal to preferredSheet; empty when there is none.
    std::string PreferredSheetGuid() const {
        for (size_t i = 0; i < sheetsNames.size(); ++i)
            if (sheetsNames[i] == preferredSheet) return i < sheetsGuids.size() ? sheetsGuids[i] : std::string();
        return {};
    }
};

} // namespace Velmora::Google::Sheets

namespace Velmora::Config {

// Marks editor-only data of a node; nothing at run time reads it.
struct DontSerializeToConfig {};

namespace Detail {
// Lets a node carry both the notifier operation and an event of the same name: the operation is
// reached through IExternalUpdateNotifier, the event through the node.
class ExternalUpdateNotifierBridge : public IExternalUpdateNotifier {
public:
    void UpdatedExternally() final { NotifyUpdatedExternally(); }

protected:
    virtual void NotifyUpdatedExternally() = 0;
};
} // namespace Detail

// Base of every configuration node: the typed object of one top-level section of the configuration,
// filled by the JSON rules. Each node class declares `ConfigKey` (what Key() answers) and
// `DefaultFileName`, and is registered with Base<ConfigNode>() and its fields.
class ConfigNode : public Engine::ScriptableObject,
                   public IDeserializationCallback,
                   public IExternalUpdateController,
                   public Detail::ExternalUpdateNotifierBridge {
public:
    bool useThisConfig = true;
    bool isUpToDateWithConfig = true;
    std::shared_ptr<Google::Sheets::GoogleSheetsCache> googleSheetsCache;

    // Raised after a configuration patch changed the node in place.
    Engine::Event<> UpdatedExternally;

    void OnDeserialization() override {}
    bool WantsExternalUpdates() const override { return true; }
    virtual std::string Key() const = 0;
    virtual bool SupportsCache() const { return true; }
    virtual bool SupportsGoogleSheets() const { return false; }
    virtual void OnWillSerialize() {}
    virtual bool IsValid() const { return true; }
    // True when it changed something.
    virtual bool Validate() { return false; }
    [[deprecated]] virtual void OnOwnerContainerUpdated() {}
    virtual void OnContentExternallyUpdated() {}

protected:
    void NotifyUpdatedExternally() override {
        OnContentExternallyUpdated();
        UpdatedExternally.Raise();
    }
};

} // namespace Velmora::Config
