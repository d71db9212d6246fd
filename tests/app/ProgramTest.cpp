#include "app/Program.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/core/Bootstrap.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteSettingsStore.h"
#include "sdk/core/host/HostBehaviour.h"
#include "tests/app/ChildProcess.h"
#include "tests/testkit/TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the run's last moments looked like, seen from inside the game.
struct Seen {
    int exitCode = -1;
    bool hostFound = false;
    int quits = 0;
    int hostQuits = 0;
    int64_t frameAtQuit = -1;
    double simulatedAtQuit = -1;
    // The bank scene's entry point was made afresh after the F1 press (a restart).
    bool restartedAfterF1 = false;
};

// Stands for game code: raises a signal at a chosen frame, and saves a value when told to quit.
class Probe : public Engine::Component {
public:
    Seen* seen = nullptr;
    int signalAtFrame = 0;
    int signal = 0;
    int pressF1AtFrame = 0;
    Engine::Ref<Tavrin::Bootstrap> bootstrapBefore;
    void Update() override {
        if (pressF1AtFrame > 0) {
            const int64_t frame = Engine::Time::frameCount();
            if (frame == pressF1AtFrame) {
                bootstrapBefore = Engine::Ref<Tavrin::Bootstrap>(Engine::FindObjectOfType<Tavrin::Bootstrap>());
                Engine::Input::InjectKey(Engine::KeyCode::F1, true);
            }
            if (frame == pressF1AtFrame + 2) Engine::Input::InjectKey(Engine::KeyCode::F1, false);
            if (frame == pressF1AtFrame + 10) {
                auto* now = Engine::FindObjectOfType<Tavrin::Bootstrap>();
                seen->restartedAfterF1 = now && !bootstrapBefore;
            }
        }
        // The service core may finish its start a few frames into the run: hook its host once it is there.
        if (!seen->hostFound) {
            if (auto* host = Engine::FindObjectOfType<Velmora::Host::HostBehaviour>()) {
                seen->hostFound = true;
                host->ApplicationQuitEvent.Add([s = seen] { ++s->hostQuits; });
            }
        }
        if (signal != 0 && Engine::Time::frameCount() == signalAtFrame) std::raise(signal);
    }
    void OnApplicationQuit() override {
        ++seen->quits;
        seen->frameAtQuit = Engine::Time::frameCount();
        seen->simulatedAtQuit = Engine::Time::unscaledTime();
        Engine::PlayerPrefs::SetInt("probe.quit", seen->quits);
    }
};

bankfloor::RunOptions Options(const Testkit::TempDir& data, Seen& seen, int signal = 0, int atFrame = 0) {
    bankfloor::RunOptions options;
    options.dataDir = data.path().string();
    options.offline = true;
    options.onStarted = [&seen, signal, atFrame](Engine::World& world) {
        Engine::GameObject& go = Engine::GameObject::Create("probe");
        world.DontDestroyOnLoad(go);
        auto& probe = go.AddComponent<Probe>();
        probe.seen = &seen;
        probe.signal = signal;
        probe.signalAtFrame = atFrame;
    };
    return options;
}

// A run is the whole life of a program (one type registry, one service core), so each runs in a
// process of its own, as the program does, and reports what it saw through a pipe.
Seen RunInChild(bankfloor::RunOptions options, Seen& seen) {
    int status = 0;
    const std::optional<Seen> out = AppTests::InChild<Seen>(
        [&] {
            seen.exitCode = bankfloor::Run(options);
            return seen;
        },
        &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run's process ended abnormally";
    EXPECT_TRUE(out.has_value());
    EXPECT_TRUE(out && out->hostFound) << "the service core's host object";
    return out.value_or(Seen{});
}

int StoredQuits(const Testkit::TempDir& data) {
    Engine::SqliteSettingsStore store(data / "settings.db");
    return store.GetInt("probe.quit", 0);
}

TEST(ProgramTest, TheEndOfTheRunSendsQuitThroughTheHostThenSavesAndExitsCleanly) {
    Testkit::TempDir data;
    Seen seen;
    bankfloor::RunOptions options = Options(data, seen);
    options.frames = 30;
    seen = RunInChild(options, seen);
    EXPECT_EQ(seen.exitCode, 0);
    EXPECT_EQ(seen.quits, 1);
    EXPECT_EQ(seen.hostQuits, 1);
    EXPECT_EQ(seen.frameAtQuit, 30);
    EXPECT_EQ(StoredQuits(data), 1);
}

TEST(ProgramTest, SigintAndSigtermEndTheRunTheSameWay) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        Testkit::TempDir data;
        Seen seen;
        bankfloor::RunOptions options = Options(data, seen, signal, 5);
        options.minutes = 10;
        seen = RunInChild(options, seen);
        EXPECT_EQ(seen.exitCode, 0);
        EXPECT_EQ(seen.quits, 1);
        EXPECT_EQ(seen.hostQuits, 1);
        EXPECT_EQ(seen.frameAtQuit, 5) << "the frame in progress ends, no further frame runs";
        EXPECT_EQ(StoredQuits(data), 1);
    }
}

// Real time paces the frames, whichever way the length of the run is given.
TEST(ProgramTest, RealtimeFramesTakeTheirTimeOnTheWallClock) {
    Testkit::TempDir data;
    Seen seen;
    bankfloor::RunOptions options = Options(data, seen);
    options.frames = 12;
    options.realtime = true;
    seen = RunInChild(options, seen);
    EXPECT_EQ(seen.exitCode, 0);
    EXPECT_EQ(seen.frameAtQuit, 12);
    EXPECT_GE(seen.simulatedAtQuit, 11.0 / 60.0);
}

// F1 wipes the progress and restarts the bank only in a tester's run.
TEST(ProgramTest, TheResetKeyRestartsTheBankOnlyInATestersRun) {
    for (bool tester : {false, true}) {
        SCOPED_TRACE(tester ? "--tester" : "plain run");
        Testkit::TempDir data;
        Seen seen;
        bankfloor::RunOptions options = Options(data, seen);
        options.frames = 40;
        options.tester = tester;
        auto started = options.onStarted;
        options.onStarted = [started](Engine::World& world) {
            started(world);
            Engine::FindObjectOfType<Probe>()->pressF1AtFrame = 20;
        };
        seen = RunInChild(options, seen);
        EXPECT_EQ(seen.exitCode, 0);
        EXPECT_EQ(seen.restartedAfterF1, tester);
    }
}

} // namespace
