/*
 * Brings the player record from the settings store into the running game and back. Start loads it,
 * queues it for injection and subscribes Save, which writes whatever data points to at that time.
 */
#include "framework/data/PlayerDataInstaller.h"

#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Bootstrap.h"
#include "framework/data/SaveExtension.h"

namespace Tavrin {

void PlayerDataInstaller::Start() {
    // Loading comes first because the injectable is built from data.
    data = LoadRecord();
    Bootstrap::itemsToInject.push_back(Injectable::Record(data));
    Bootstrap::OnSaveEvent.Add(this, &PlayerDataInstaller::Save);
}

void PlayerDataInstaller::Save() {
    if (data) SaveExtension::Save(*data, kSaveKey);
}

std::shared_ptr<PlayerData> PlayerDataInstaller::LoadRecord() {
    auto record = std::make_shared<PlayerData>();
    if (Engine::PlayerPrefs::HasKey(kSaveKey)) {
        std::string text = Engine::PlayerPrefs::GetString(kSaveKey);
        std::string error;
        if (!SaveExtension::TryOverride(text, *record, &error)) {
            // The next Save overwrites kSaveKey, so the text must be set aside now or it is lost.
            // The record itself still holds its defaults, since a failed TryOverride leaves it
            // untouched.
            KeepUnreadable(text);
            Engine::Log::Error("The stored player record is unreadable (" + error +
                               "); this run starts from a new record and the text is kept under " +
                               kUnreadableKey);
        }
    }
    // Every currency operation indexes the five balances.
    if (record->ItemData.size() < PlayerData::kCurrencies) record->ItemData.resize(PlayerData::kCurrencies, 0);
    return record;
}

void PlayerDataInstaller::KeepUnreadable(const std::string& text) {
    // Takes the first free key: saveKey_unreadable, then saveKey_unreadable_1, and so on, never
    // replacing a different text.
    for (int n = 0;; ++n) {
        std::string key = kUnreadableKey;
        if (n > 0) key += "_" + std::to_string(n);
        if (!Engine::PlayerPrefs::HasKey(key)) {
            Engine::PlayerPrefs::SetString(key, text);
            return;
        }
        // The same text from an earlier start that never saved is kept once.
        if (Engine::PlayerPrefs::GetString(key) == text) return;
    }
}

} // namespace Tavrin
