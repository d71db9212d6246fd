#pragma once

#include "engine/core/Component.h"
#include "framework/data/PlayerData.h"

#include <memory>
#include <string>

namespace Tavrin {

// Loads the player record at start, offers it to injection and writes it on every save.
class PlayerDataInstaller : public Engine::Component {
public:
    static constexpr int kStartPriority = 10;
    static constexpr const char* kSaveKey = "saveKey";
    // Where an unreadable stored record is kept (then with "_1", "_2" ... when taken).
    static constexpr const char* kUnreadableKey = "saveKey_unreadable";
    int StartPriority() const override { return kStartPriority; }

    void Start() override;
    void Save();

    std::shared_ptr<PlayerData> data;

    // The record as stored under the key, or the defaults (an unreadable text is kept aside).
    static std::shared_ptr<PlayerData> LoadRecord();

private:
    static void KeepUnreadable(const std::string& text);
};

} // namespace Tavrin
