#include "app/Program.h"

#include "app/Autopilot.h"
#include "app/RunCounters.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/RegisterGameTypes.h"
#include "game/core/ItemsSystem.h"
#include "game/core/InputSystem.h"
#include "game/progression/BankSystem.h"
#include "platform/device/Device.h"
#include "platform/device/SimulatedReachability.h"
#include "platform/native/NativeRegistry.h"
#include "platform/native/NativeWorker.h"
#include "platform/plugins/DefaultPlugins.h"
#include "platform/vendors/Vendors.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/CoreBootstrap.h"
#include "sdk/services/metadata/SystemLocaleProvider.h"

namespace bankfloor {

namespace {

std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets it");

void OnQuitSignal(int) { quitRequested.store(true, std::memory_order_relaxed); }

bool QuitRequested() { return quitRequested.load(std::memory_order_relaxed); }

// SIGINT and SIGTERM end the run cleanly while frames run; afterwards a second signal acts as usual,
// so a hanging shutdown can still be interrupted.
class QuitSignals {
public:
    QuitSignals() {
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~QuitSignals() { Restore(); }
    void Restore() {
        if (restored_) return;
        restored_ = true;
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
    bool restored_ = false;
};

// "scenes/Bank.json" (or "Bank") names the scene Bank of the content directory.
std::string SceneName(const std::string& path) {
    std::filesystem::path p(path);
    if (p.has_parent_path() && p.parent_path() != "scenes") return {};
    return p.stem().string();
}

constexpr double kDefaultMinutes = 10;

int Money() { return ItemsSystem::i ? ItemsSystem::i->GetItemAmount(ItemType::Salary) : 0; }

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Runs the frames of the run, the autopilot's touch before each, with a line once the restore has
// set up the world, a line at each whole minute of the unscaled clock and one when a new bank is
// entered.
void Play(Engine::World& world, const RunOptions& options, Autopilot* autopilot, RunCounters& counters) {
    const auto& clock = world.clock();
    const double seconds = (options.minutes > 0 ? options.minutes : kDefaultMinutes) * 60;
    int minute = 0;
    int itemsBefore = 0;
    int64_t framesBefore = clock.frameCount;
    auto wallBefore = std::chrono::steady_clock::now();
    bool bankLoaded = false, started = false;
    int moneyBeforeMove = 0;
    const Engine::EventToken loaded = BankSystem::OnBankLoaded.Add([&] { bankLoaded = true; });
    const Engine::EventToken leaving = BankSystem::OnBankPrePrestige.Add([&] { moneyBeforeMove = Money(); });
    const Engine::EventToken entered = BankSystem::OnBankPrestige.Add([&] {
        Print(BankLine(RunCounters::State().bank, clock.unscaledTime / 60, clock.time, moneyBeforeMove, Money()));
    });
    // The restore may have set up the world while the scene loaded.
    if (const auto* bank = Engine::FindObjectOfType<BankSystem>(); bank && bank->GetCurrentBankData()) bankLoaded = true;
    for (int64_t frame = 0; !QuitRequested(); ++frame) {
        if (options.frames > 0 ? frame >= options.frames : clock.unscaledTime >= seconds - 1e-9) break;
        if (bankLoaded && !started) {
            started = true;
            std::vector<SlotState> storages, upgrades;
            ShownSlots(storages, upgrades);
            Print(StartLine(RunCounters::State().bank, std::move(storages), std::move(upgrades)));
        }
        if (autopilot) autopilot->BeforeFrame();
        world.StepFrames(1); // in real time, waits for the frame's turn
        counters.AfterFrame();
        if (auto robbery = counters.TakeRobberyEnd()) Print(RobberyLine(*robbery));
        if (clock.unscaledTime < (minute + 1) * 60.0 - 1e-9) continue;
        ++minute;
        const auto wall = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(wall - wallBefore).count();
        const RunTotals& totals = counters.totals();
        Print(MinuteLine(minute, clock.time, Money(), totals, totals.items - itemsBefore, RunCounters::State(),
                         elapsed > 0 ? (clock.frameCount - framesBefore) / elapsed : 0));
        itemsBefore = totals.items;
        framesBefore = clock.frameCount;
        wallBefore = wall;
    }
    BankSystem::OnBankLoaded.Remove(loaded);
    BankSystem::OnBankPrePrestige.Remove(leaving);
    BankSystem::OnBankPrestige.Remove(entered);
}

} // namespace

void RequestQuit() { quitRequested.store(true, std::memory_order_relaxed); }

int Run(const RunOptions& options) {
    quitRequested.store(false, std::memory_order_relaxed);
    Engine::Application::Configure({options.contentDir, options.dataDir});
    // Without a usable data directory the run would keep its progress in memory and lose it.
    const std::filesystem::path data = Engine::Application::persistentDataDirectory();
    if (std::string why = Engine::FileSystem::CheckWritableDirectory(data); !why.empty()) {
        std::fprintf(stderr, "bankfloor: the data directory %s cannot be used: %s\n", data.c_str(),
                     why.c_str());
        return 2;
    }
    Engine::Log::OpenFile(data / "bankfloor.log");
    Engine::PlayerPrefs::SetStore(std::make_shared<Engine::SqliteSettingsStore>(data / "settings.db"));
    Engine::Random::InitState(options.seed);
    Engine::TypeRegistry& types = Engine::TypeRegistry::Default();
    Engine::RegisterEngineTypes(types);
    RegisterLayerTypes(types);
    InputSystem::testerKeys = options.tester;
    Platform::Device::Emplace<Platform::SimulatedReachability>().SetOffline(options.offline);
    Platform::Plugins::InstallDefaultPlugins(Platform::Native::NativeRegistry::Process());
    Platform::Vendors::AdMediationScript mediation;
    mediation.fill = !options.noFill;
    mediation.seed = static_cast<uint64_t>(options.seed);
    Platform::Vendors::Sdks::Emplace<Platform::Vendors::SimulatedAdMediationSdk>(std::move(mediation));

    const std::string scene = SceneName(options.scene);
    if (scene.empty()) {
        std::fprintf(stderr, "bankfloor: --scene must name a file under scenes/ of the content directory: %s\n",
                     options.scene.c_str());
        return 2;
    }

    Engine::World world(Engine::WorldOptions{1.f / 60.f, options.realtime});
    // Headless, the plug-ins' delays run on the world's unscaled clock: a seeded run gets its replies
    // at the same frames whatever the machine's speed.
    Platform::Native::NativeWorker::FollowWorld(world);
    // The device locale is read once before the first scene; the service core starts right after the
    // first scene has loaded, before its start pass.
    Velmora::Metadata::SystemLocaleProvider::Initialize();
    Velmora::CoreBootstrap::Install(world);
    try {
        Engine::ContentLoader::Of(world).LoadScene(scene);
    } catch (const Engine::ContentError& e) {
        // The message quotes names and values of the file: one line, whatever they hold.
        std::fprintf(stderr, "bankfloor: %s\n", Engine::Log::Escape(e.what()).c_str());
        return 1;
    }

    std::printf("service core: %s\n", Velmora::Core::IsInitialized()    ? "started"
                                       : Velmora::Core::IsInitializing() ? "starting"
                                                                         : "not started (see the log)");
    if (options.onStarted) options.onStarted(world);
    RunCounters counters;
    std::unique_ptr<Autopilot> autopilot;
    if (options.autopilot) {
        autopilot = std::make_unique<Autopilot>(world, types);
        autopilot->onPress = [&counters](AutopilotBrain::Press press) { counters.Pressed(press); };
    }
    auto started = std::chrono::steady_clock::now();
    QuitSignals signals;
    Play(world, options, autopilot.get(), counters);
    signals.Restore();
    const bool interrupted = QuitRequested();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // As a phone does when the player leaves: the quit hook (the service core's host passes it on),
    // then what is kept is written out.
    world.SendApplicationQuit();
    Engine::PlayerPrefs::Save();
    const auto& clock = world.clock();
    Print(SummaryLine(clock.unscaledTime / 60, clock.time, Money(), counters.totals(),
                      wall > 0 ? clock.frameCount / wall : 0.0, PeakMegabytes()) +
          (interrupted ? " (interrupted)" : ""));
    return 0;
}

} // namespace bankfloor
