/*
 * Pins down the saved form of the player record and what loading does with good, partial and
 * broken texts. A record goes through SaveExtension into PlayerPrefs under "saveKey", and
 * PlayerDataInstaller::LoadRecord brings it back over the defaults or sets an unreadable text
 * aside under a second key. A fixed clock and a fixed time zone make the one time-dependent field,
 * NextCollectionTime, predictable. The last test covers the date text of that field by itself.
 */
#include "tests/framework/FrameworkFixture.h"

#include "engine/content/ScriptableObject.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/data/DateText.h"
#include "framework/data/PlayerData.h"
#include "framework/data/SaveExtension.h"
#include "tests/testkit/TimeZone.h"

namespace FrameworkTests {
namespace {

constexpr int64_t kNow = 638'400'000'000'000'000; // 2024-01-30 in ticks
constexpr int64_t kHour = Engine::TimeSpan::TicksPerHour;
// A local moment is stored as its UTC ticks with bit 63 set, which makes the number negative:
// -9223372036854775808 + 638400000000000000 gives this value.
const char* const kNowText = "-8584972036854775808";

// The comparison is character for character, so a field that is added, renamed, reordered or given
// another default breaks it. The date in it is right only while the fixture's clock stands at
// kNow.
const std::string kDefaultText =
    std::string(R"({"SoundEnabled":true,"MusicEnabled":true,"HapticsEnabled":true,"CurrentBank":0,"CurrentSkin":0,)") +
    R"("ClientCapacity":0,"CurrentTutorial":0,"CurrentPrestigeMoney":0,"ExtraSafety":1,"BonusRoomFreeUses":1,)" +
    R"("InterstitialsType":0,"IsReviewCompleted":false,"IsFirstLaunchDone":false,"IsPausedWithoutInternet":false,)" +
    R"("IsNoAdsEnabled":false,"IsNoRvsEnabled":false,"IsFreeVipsEnabled":false,"IsNoSecurityDrops":false,)" +
    R"("IsNoMoreRobberyCameraChange":false,"TutorialStage":0,"TutorialCompleted":false,"TutorialVersion":"",)" +
    R"("missionIndex":0,"missionCount":0,"NextCollectionTime":")" + kNowText +
    R"(","ItemData":[0,0,0,0,0],"StorageData":[],"StorageExtraLevels":[],"UpgradeData":[],"StackData":[],)" +
    R"("SkinsList":[],"BoostsList":[]})";

class PlayerRecordTest : public FrameworkFixture {
protected:
    static std::string Stored() { return Engine::PlayerPrefs::GetString("saveKey"); }
    // A valid tick count is never negative, so -1 can stand for a text that does not parse.
    static int64_t LocalTicks(const std::string& text) {
        auto moment = Tavrin::DateText::Read(text);
        return moment ? moment->Ticks() : -1;
    }
    // The sign follows the POSIX convention, where a negative offset lies east of UTC. Local time
    // is therefore kNow + 2 * kHour, or 638400072000000000 ticks.
    Testkit::TimeZone zone{"XST-2"}; // two hours east of UTC
    Engine::ManualWallClock clock{Engine::DateTime(kNow, Engine::DateTimeKind::Utc)};
};

TEST_F(PlayerRecordTest, AFirstStartSavesTheDefaultRecordCharacterForCharacter) {
    auto record = Tavrin::PlayerDataInstaller::LoadRecord();
    // Loading without a stored text returns defaults but writes nothing; the key appears only with
    // the explicit save.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("saveKey"));
    Tavrin::SaveExtension::Save(*record, "saveKey");
    EXPECT_EQ(Stored(), kDefaultText);
    // A cash collection is available at once: the moment is the record's construction.
    EXPECT_EQ(LocalTicks(record->NextCollectionTime), kNow + 2 * kHour);
}

TEST_F(PlayerRecordTest, AFullRecordWritesEveryListAndReadsBackAllButTheCarriedStack) {
    Engine::ScriptableObject item;
    Tavrin::PlayerData full;
    full.ItemData = {10, 20, 30, 40, 50};
    full.StorageData = {1, 2};
    full.StorageExtraLevels = {3};
    full.UpgradeData = {4, 5, 6};
    // A reference to an engine object is written as an instance ID. It appears in the text, yet
    // the list comes back empty after loading.
    full.StackData = {Engine::Ref<Engine::ScriptableObject>(&item)};
    full.SkinsList = {{2, false}, {0, true}};
    full.BoostsList = {{0}, {7}};
    full.TutorialVersion = "1.2";
    std::string text = Tavrin::SaveExtension::Text(full);
    EXPECT_NE(text.find(R"("SkinsList":[{"AdsWatched":2,"IsUnlocked":false},{"AdsWatched":0,"IsUnlocked":true}])"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("BoostsList":[{"Activations":0},{"Activations":7}])"), std::string::npos);
    EXPECT_NE(text.find(R"("StackData":[{"instanceID":)"), std::string::npos) << "written as a reference";

    Engine::PlayerPrefs::SetString("saveKey", text);
    auto loaded = Tavrin::PlayerDataInstaller::LoadRecord();
    EXPECT_EQ(loaded->ItemData, full.ItemData);
    EXPECT_EQ(loaded->UpgradeData, full.UpgradeData);
    EXPECT_EQ(loaded->SkinsList.size(), 2u);
    EXPECT_EQ(loaded->BoostsList[1].Activations, 7);
    EXPECT_EQ(loaded->TutorialVersion, "1.2");
    EXPECT_TRUE(loaded->StackData.empty()) << "never read back";
    EXPECT_FALSE(log.Contains("unreadable"));
}

TEST_F(PlayerRecordTest, StoredTextsLoadKnownKeysOverDefaultsOrAreKeptAsideWhole) {
    struct Row {
        const char* what;
        std::string stored;
        int bank;
        std::vector<int> items;
        bool unreadable;
    };
    // In the readable rows a stored key replaces its default and the others stay: [7,8] fills the
    // first two of five balances and leaves zeros behind them. One bad key rejects the whole text,
    // so in the row with "lots" the valid CurrentBank of 4 is dropped too and the bank is 0.
    const std::vector<Row> rows = {
        {"unknown and missing keys", R"({"CurrentBank":3,"Future":[1],"MusicEnabled":false})", 3, {0, 0, 0, 0, 0}, false},
        {"a short balance list is padded", R"({"ItemData":[7,8]})", 0, {7, 8, 0, 0, 0}, false},
        {"a longer one keeps its values", R"({"ItemData":[1,2,3,4,5,6]})", 0, {1, 2, 3, 4, 5, 6}, false},
        {"a key of the wrong type", R"({"CurrentBank":4,"ItemData":"lots"})", 0, {0, 0, 0, 0, 0}, true},
        {"not JSON", "{\"CurrentBank\":4", 0, {0, 0, 0, 0, 0}, true},
        {"not an object", "[1,2]", 0, {0, 0, 0, 0, 0}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Without this an unreadable text set aside by one row would still occupy
        // "saveKey_unreadable", and the next unreadable row would find the old text there instead
        // of its own. The log is cleared for the same reason.
        tw.settings().DeleteAll();
        log.Clear();
        Engine::PlayerPrefs::SetString("saveKey", row.stored);
        auto record = Tavrin::PlayerDataInstaller::LoadRecord();
        EXPECT_EQ(record->CurrentBank, row.bank);
        EXPECT_EQ(record->ItemData, row.items);
        EXPECT_EQ(Engine::PlayerPrefs::HasKey("saveKey_unreadable"), row.unreadable);
        EXPECT_EQ(log.Contains("unreadable"), row.unreadable);
        if (row.unreadable) EXPECT_EQ(Engine::PlayerPrefs::GetString("saveKey_unreadable"), row.stored);
        EXPECT_EQ(Stored(), row.stored) << "the stored text waits for the next save";
    }
}

TEST_F(PlayerRecordTest, AnEarlierUnreadableTextIsKeptBesideTheNewOne) {
    // Neither "old" nor "new" is JSON. The first load finds the plain name taken by a different
    // text and moves on to the suffix _1. The second load meets the same "new" again, because
    // loading leaves "saveKey" as it is, and must not create a copy _2.
    Engine::PlayerPrefs::SetString("saveKey_unreadable", "old");
    Engine::PlayerPrefs::SetString("saveKey", "new");
    Tavrin::PlayerDataInstaller::LoadRecord();
    Tavrin::PlayerDataInstaller::LoadRecord(); // a second start that never saved
    EXPECT_EQ(Engine::PlayerPrefs::GetString("saveKey_unreadable"), "old");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("saveKey_unreadable_1"), "new");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("saveKey_unreadable_2"));
}

TEST_F(PlayerRecordTest, SavingWritesTheWholeRecordBeforeSaveGameReturns) {
    tw.LoadScene([](Engine::Scene&) { AddFramework({EGamestate::Gameplay}); AddState({EGamestate::Gameplay, {}}); });
    auto* installer = Engine::FindObjectOfType<Tavrin::PlayerDataInstaller>();
    installer->data->CurrentBank = 2;
    Tavrin::Bootstrap::SaveGame();
    // The fallback passed here is a default record with bank 0, so a 2 can only come from the
    // stored text. It is read straight after SaveGame, with no frame stepped in between, so a save
    // that was put off would fail here.
    EXPECT_EQ(Tavrin::SaveExtension::Load<Tavrin::PlayerData>("saveKey", {}).CurrentBank, 2);
    // Nothing is stored under this key, so the record passed in comes back with its own values.
    EXPECT_EQ(Tavrin::SaveExtension::Override<Tavrin::PlayerData>("absent", *installer->data).CurrentBank, 2);
}

TEST_F(PlayerRecordTest, DateTextsRoundTripLocalMomentsAndReadPlainTicks) {
    using Engine::DateTime;
    using Engine::DateTimeKind;
    struct Row {
        const char* what;
        std::string text;
        int64_t localTicks;
    };
    // Texts with bit 63 set are turned from UTC into local time, hence the two added hours. The
    // text "5" lacks the bit and is taken as it stands, with no zone shift.
    const std::vector<Row> rows = {
        {"a local moment", Tavrin::DateText::Write(DateTime::Now()), kNow + 2 * kHour},
        {"its text is negative", kNowText, kNow + 2 * kHour},
        {"without bit 63: plain ticks", "5", 5},
        // Ten ticks into year 1 here is before it in UTC: the count wraps by 2^62 and comes back.
        {"a negative tick count wraps", Tavrin::DateText::Write(DateTime(10, DateTimeKind::Local)), 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(LocalTicks(row.text), row.localTicks);
    }
    // Two hours are 72000000000 ticks, so the UTC count is 10 - 72000000000 = -71999999990. Adding
    // 2^62 makes it positive before bit 63 is set; without that step the sign of the count would
    // be mixed up with the mark for local time. The stored number is -4611686090427387894.
    EXPECT_EQ(Tavrin::DateText::Write(DateTime(10, DateTimeKind::Local)),
              std::to_string(int64_t(10 - 2 * kHour + (int64_t{1} << 62)) | INT64_MIN));
    EXPECT_FALSE(Tavrin::DateText::Read("soon"));
}

} // namespace
} // namespace FrameworkTests
