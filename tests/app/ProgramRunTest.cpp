#include "app/Program.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/ItemType.h"
#include "game/core/ItemsSystem.h"
#include "game/core/PlayerComponent.h"
#include "game/progression/BankSystem.h"
#include "game/progression/UpgradezoneComponent.h"
#include "engine/store/SqliteSettingsStore.h"
#include "framework/data/PlayerDataInstaller.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/app/ChildProcess.h"
#include "tests/testkit/TempDir.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <map>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The program's stdout lines of a run with these arguments.
std::vector<std::string> RunProgram(const std::string& args, const Testkit::TempDir& scratch) {
    const fs::path out = scratch / "stdout";
    const std::string command = std::string("'") + BANKFLOOR_PROGRAM + "' run " + args + " 2>/dev/null >'" +
                                out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadLines(out);
}

// Whether the line has the pattern's form: '#' stands for a number (digits, maybe with a point),
// '*' for any text; every other character stands for itself.
bool Matches(const std::string& line, const std::string& pattern) {
    size_t i = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        if (pattern[p] == '*') {
            for (size_t from = i; from <= line.size(); ++from)
                if (Matches(line.substr(from), pattern.substr(p + 1))) return true;
            return false;
        }
        if (pattern[p] == '#') {
            const size_t start = i;
            while (i < line.size() && (std::isdigit(static_cast<unsigned char>(line[i])) || line[i] == '.')) ++i;
            if (i == start) return false;
        } else if (i >= line.size() || line[i++] != pattern[p]) {
            return false;
        }
    }
    return i == line.size();
}

// Frames per second and memory differ from run to run; the rest of a line must not.
std::string WithoutMeasures(const std::string& line) {
    return line.substr(0, line.find(" fps "));
}

TEST(ProgramRunTest, AMinuteLineForEachMinuteTheSameForTheSameSeedAndData) {
    Testkit::TempDir scratch, first, second;
    const std::string args = "--minutes 2 --seed 7 --data-dir ";
    const auto a = RunProgram(args + "'" + first.path().string() + "'", scratch);
    const auto b = RunProgram(args + "'" + second.path().string() + "'", scratch);
    const std::string minute =
        "min # game # money # items # +# upgrades #+# offers # rewarded #/#/# interstitials # served #/# angry # "
        "workers # customers #/# over # deposits * bank # prestige #/# safety # robberies #/#/# taken # fps #";
    ASSERT_FALSE(Matches("min 1 game 60.0 money 0 items 0 +0 upgrades 0 offers 0 rewarded 0/0/0 interstitials 0 fps 9",
                         minute));
    std::vector<std::string> minutes;
    for (const std::string& line : a)
        if (line.rfind("min ", 0) == 0) {
            EXPECT_TRUE(Matches(line, minute)) << line;
            minutes.push_back(line.substr(0, line.find(" game")));
        }
    EXPECT_EQ(minutes, (std::vector<std::string>{"min 1", "min 2"}));
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [&](const std::string& line) {
        return Matches(line, "start bank 1 storages 0:0+0 * upgrades *");
    })) << "the world as the restore found it";
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(Matches(a.back(), "total min 2 game # money # items # upgrades #+# offers # rewarded #/#/# "
                                  "interstitials # served #/# angry # robberies #/#/# taken # held after # fps # "
                                  "peak memory # MB"))
        << a.back();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(WithoutMeasures(a[i]), WithoutMeasures(b[i]));
}

// What a run in a child process reports back.
struct Seen {
    int exitCode = -1;
    int maxTouches = 0;
};

// Stands for the player and for game code: counts the fingers on the screen, and at chosen frames
// adds money (as a deposit would, saved at once) or kills the process.
class Probe : public Engine::Component {
public:
    Seen* seen = nullptr;
    int moneyAtFrame = -1;
    int money = 0;
    int killAtFrame = -1;
    // Frames after the next bank was entered: money given then, and the kill.
    int moneyAfterMove = -1;
    int killAfterMove = -1;
    void Awake() override { entered_ = BankSystem::OnBankPrestige.Add([this] { enteredAt_ = Engine::Time::frameCount(); }); }
    void OnDestroy() override { BankSystem::OnBankPrestige.Remove(entered_); }
    void Update() override {
        seen->maxTouches = std::max(seen->maxTouches, Engine::Input::touchCount());
        const int64_t frame = Engine::Time::frameCount();
        if (frame == moneyAtFrame && ItemsSystem::i) ItemsSystem::i->AddItem(ItemType::Salary, money);
        if (frame == killAtFrame) std::raise(SIGKILL);
        if (enteredAt_ < 0) return;
        if (frame == enteredAt_ + moneyAfterMove && ItemsSystem::i) ItemsSystem::i->AddItem(ItemType::Salary, money);
        if (frame == enteredAt_ + killAfterMove) std::raise(SIGKILL);
    }

private:
    Engine::EventToken entered_;
    int64_t enteredAt_ = -1;
};

// Runs the program's loop in a child with its stdout in `out`; the child's wait status in `status`.
Seen RunInChild(bankfloor::RunOptions options, const fs::path& out, int* status = nullptr) {
    const auto seen = AppTests::InChild<Seen>(
        [&] {
            const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(file, STDOUT_FILENO);
            Seen seen;
            auto started = options.onStarted;
            options.onStarted = [&seen, started](Engine::World& world) {
                if (started) started(world);
                for (Probe* p : Engine::FindObjectsOfType<Probe>()) p->seen = &seen;
            };
            seen.exitCode = bankfloor::Run(options);
            std::fflush(stdout);
            return seen;
        },
        status);
    return seen.value_or(Seen{});
}

Probe& AddProbe(Engine::World& world) {
    Engine::GameObject& go = Engine::GameObject::Create("probe");
    world.DontDestroyOnLoad(go);
    return go.AddComponent<Probe>();
}

// The autopilot's finger lands on the joystick to walk to a station it has not looked at; without
// the autopilot no finger touches the screen.
TEST(ProgramRunTest, WithoutTheAutopilotNothingTouchesTheScreen) {
    for (bool autopilot : {true, false}) {
        SCOPED_TRACE(autopilot);
        Testkit::TempDir data;
        bankfloor::RunOptions options;
        options.dataDir = data.path().string();
        options.offline = true;
        options.frames = 60;
        options.autopilot = autopilot;
        options.onStarted = [](Engine::World& world) {
            AddProbe(world);
            // A player, a station and a stick of their own, in case the scene has none yet.
            if (!Engine::FindObjectOfType<PlayerComponent>()) Engine::GameObject::Create("Player").AddComponent<PlayerComponent>();
            auto& station = Engine::GameObject::Create("Station");
            station.transform().SetPosition({40, 0, 40});
            station.AddComponent<UpgradezoneComponent>();
            if (!Engine::FindObjectOfType<Engine::FloatingJoystick>()) {
                Engine::Canvas& canvas = UiTest::MakeCanvas("Stick canvas", 100);
                auto& area = UiTest::MakeImage("Stick", canvas.transform(), {.size = {1080, 800}});
                auto& background = UiTest::MakeRect("Base", &area.transform(), {.size = {200, 200}});
                auto& joystick = area.gameObject().AddComponent<Engine::FloatingJoystick>();
                joystick.SetBackground(&background);
            }
        };
        Testkit::TempDir scratch;
        const Seen seen = RunInChild(options, scratch / "stdout");
        EXPECT_EQ(seen.exitCode, 0);
        EXPECT_EQ(seen.maxTouches > 0, autopilot);
    }
}

// Progress is the stored record: a run killed right after a save loses nothing of it, the next run
// starts from it normally and ends normally, and the one after that continues from its end.
TEST(ProgramRunTest, ProgressContinuesFromTheStoredRecordEvenAfterAKill) {
    Testkit::TempDir data, scratch;
    auto options = [&](int moneyAt, int money, int killAt) {
        bankfloor::RunOptions o;
        o.dataDir = data.path().string();
        o.offline = true;
        o.frames = 120;
        o.autopilot = false;
        o.onStarted = [=](Engine::World& world) {
            Probe& p = AddProbe(world);
            p.moneyAtFrame = moneyAt;
            p.money = money;
            p.killAtFrame = killAt;
        };
        return o;
    };
    int status = 0;
    RunInChild(options(30, 700, 60), scratch / "killed", &status);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(RunInChild(options(30, 50, -1), scratch / "second").exitCode, 0);
    const auto second = ReadLines(scratch / "second");
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second.back().find(" money 750 "), std::string::npos) << second.back();

    EXPECT_EQ(RunInChild(options(-1, 0, -1), scratch / "third").exitCode, 0);
    const auto third = ReadLines(scratch / "third");
    ASSERT_FALSE(third.empty());
    EXPECT_NE(third.back().find(" money 750 "), std::string::npos) << third.back();
}

// The start line's slots: "start bank B storages S:A+E ... upgrades S:L ...".
struct StartSlots {
    int bank = -1;
    std::map<int, std::pair<int, int>> storages; // slot -> amount, extra levels
    std::map<int, int> upgrades;                 // slot -> raw level
};
StartSlots ReadStartLine(const std::vector<std::string>& lines) {
    StartSlots slots;
    for (const std::string& line : lines) {
        if (line.rfind("start bank ", 0) != 0) continue;
        std::istringstream in(line.substr(11));
        in >> slots.bank;
        bool upgrades = false;
        for (std::string word; in >> word;) {
            if (word == "storages" || word == "upgrades") {
                upgrades = word == "upgrades";
                continue;
            }
            int slot = 0, a = 0, b = 0;
            if (upgrades && std::sscanf(word.c_str(), "%d:%d", &slot, &a) == 2) slots.upgrades[slot] = a;
            if (!upgrades && std::sscanf(word.c_str(), "%d:%d+%d", &slot, &a, &b) == 3) slots.storages[slot] = {a, b};
        }
    }
    return slots;
}

// A run that has walked out into bank 2 is killed, right after the move and later, once it has
// bought there; the next start shows bank 2 and, for each of its slots, what the last stored record
// holds.
TEST(ProgramRunTest, AKillInTheNextBankRestartsThereWithTheStoredSlots) {
    for (int killAfter : {1, 900}) {
        SCOPED_TRACE(killAfter);
        Testkit::TempDir data, scratch;
        bankfloor::RunOptions killed;
        killed.dataDir = data.path().string();
        killed.offline = true;
        killed.seed = 7;
        killed.frames = 60 * 120;
        killed.onStarted = [=](Engine::World& world) {
            Probe& p = AddProbe(world);
            p.moneyAtFrame = 30; // the whole requirement at once
            p.money = 8000;
            p.moneyAfterMove = 60;
            p.killAfterMove = killAfter;
        };
        int status = 0;
        RunInChild(killed, scratch / "killed", &status);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the move did not happen in time";

        nlohmann::json record;
        {
            Engine::SqliteSettingsStore store(data / "settings.db");
            record = nlohmann::json::parse(store.GetString(Tavrin::PlayerDataInstaller::kSaveKey, "{}"));
        }
        bankfloor::RunOptions next;
        next.dataDir = data.path().string();
        next.offline = true;
        next.frames = 2;
        next.autopilot = false;
        ASSERT_EQ(RunInChild(next, scratch / "next").exitCode, 0);
        const StartSlots start = ReadStartLine(ReadLines(scratch / "next"));
        EXPECT_EQ(record.value("CurrentBank", 0), 2);
        EXPECT_EQ(start.bank, 2);
        ASSERT_FALSE(start.storages.empty());
        ASSERT_FALSE(start.upgrades.empty());
        int bought = 0;
        for (const auto& [slot, held] : start.storages) {
            SCOPED_TRACE("storage slot " + std::to_string(slot));
            EXPECT_EQ(held.first, record["StorageData"].at(static_cast<size_t>(slot)).get<int>());
            EXPECT_EQ(held.second, record["StorageExtraLevels"].at(static_cast<size_t>(slot)).get<int>());
        }
        for (const auto& [slot, level] : start.upgrades) {
            SCOPED_TRACE("upgrade slot " + std::to_string(slot));
            EXPECT_EQ(level, record["UpgradeData"].at(static_cast<size_t>(slot)).get<int>());
            bought += level;
        }
        if (killAfter > 1) {
            EXPECT_GT(bought, 0) << "the run had bought in bank 2 before the kill";
        }
    }
}

} // namespace
