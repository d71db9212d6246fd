#pragma once

#include "framework/core/GameSystem.h"
#include "framework/core/RemoteConfigReader.h"
#include "game/progression/MissionType.h"

#include <map>
#include <string>
#include <vector>

class UpgradeComponent;

// One group of upgrades whose value step remote configuration may set.
struct UpgradeGrowthData {
    EGrowthTag Tag = EGrowthTag::Default;
    std::string RemoteName;
    int GrowthAmount = 0;
};

// Sets the value step of the active upgrades by their growth tag: the scene's amounts at start, then
// once the remote ones (the scene's where a key is absent), after which those upgrades keep it.
class UpgradeFirebaseSystem : public Tavrin::GameSystem, public Tavrin::IIniting {
public:
    std::vector<UpgradeGrowthData> growthDatas;

    void OnInit() override;
    void FetchOfflineData();
    // After a pass over the remote values that met no fault.
    void FetchRemoteConfigData();
    void UpdateGrowthValue(UpgradeComponent& inputUpgrade, bool isDisabling);

    static const char* TagName(EGrowthTag tag);

private:
    void UpdateActiveUpgrades(bool isDisabling);

    // Row index in growthDatas by tag.
    std::map<EGrowthTag, size_t> growthDictionary;
    Tavrin::RemoteConfigReader remote_;
};
