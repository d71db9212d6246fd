// bankfloor: the game's program. `bankfloor run` plays headless.
#include <CLI/CLI.hpp>

#include <cstdint>

#include "app/Program.h"

int main(int argc, char** argv) {
    CLI::App app{"bankfloor: run a bank, headless or (later) in a window"};
    app.require_subcommand(1);

    bankfloor::RunOptions run;
    CLI::App* runCmd = app.add_subcommand("run", "Play headless: load the bank scene and run it");
    runCmd->add_option("--scene", run.scene, "Scene file, relative to the content directory")
        ->capture_default_str();
    auto* frames = runCmd->add_option("--frames", run.frames, "Number of frames to run")
                      ->check(CLI::Range(int64_t{1}, int64_t{1} << 40));
    auto* minutes =
        runCmd->add_option("--minutes", run.minutes, "Simulated minutes to run")->check(CLI::Range(0.001, 1e6));
    frames->excludes(minutes);
    runCmd->add_option("--seed", run.seed, "Seed of the random numbers");
    runCmd->add_option("--data-dir", run.dataDir, "Data directory (progress, settings, log)");
    runCmd->add_option("--content", run.contentDir, "Content directory")->check(CLI::ExistingDirectory);
    runCmd->add_flag("--realtime", run.realtime, "Run at wall-clock speed instead of as fast as possible");
    runCmd->add_flag("--offline", run.offline, "Start with the network unreachable");
    runCmd->add_flag("--no-fill", run.noFill, "The simulated ad-mediation SDK fills no advert");
    runCmd->add_flag("--tester", run.tester, "A tester's run: F1 resets the progress and restarts the bank");

    CLI11_PARSE(app, argc, argv);
    if (runCmd->parsed()) return bankfloor::Run(run);
    return 0;
}
