// bankfloor: the game's program. `bankfloor run` plays headless, `bankfloor play` in a window.
#include <CLI/CLI.hpp>

#include <cstdint>

#include "app/Program.h"
#include "app/play/Window.h"

namespace {

// The options `run` and `play` share: what is played and where progress is kept.
void AddGameOptions(CLI::App& cmd, bankfloor::RunOptions& run) {
    cmd.add_option("--scene", run.scene, "Scene file, relative to the content directory")->capture_default_str();
    cmd.add_option("--seed", run.seed, "Seed of the random numbers");
    cmd.add_option("--data-dir", run.dataDir, "Data directory (progress, settings, log)");
    cmd.add_option("--content", run.contentDir, "Content directory")->check(CLI::ExistingDirectory);
    cmd.add_flag("--offline", run.offline, "Start with the network unreachable");
    cmd.add_flag("--no-fill", run.noFill, "The simulated ad-mediation SDK fills no advert");
    cmd.add_flag("--tester", run.tester, "A tester's run: F1 resets the progress and restarts the bank");
}

CLI::Option* AddFrames(CLI::App& cmd, int64_t& frames) {
    return cmd.add_option("--frames", frames, "Number of frames to run")->check(CLI::Range(int64_t{1}, int64_t{1} << 40));
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"bankfloor: run a bank, headless or in a window"};
    app.require_subcommand(1);

    bankfloor::RunOptions run;
    CLI::App* runCmd = app.add_subcommand("run", "Play headless: load the bank scene and run it");
    AddGameOptions(*runCmd, run);
    auto* frames = AddFrames(*runCmd, run.frames);
    auto* minutes =
        runCmd->add_option("--minutes", run.minutes, "Simulated minutes to run (default 10)")->check(CLI::Range(0.001, 1e6));
    frames->excludes(minutes);
    runCmd->add_flag("--realtime", run.realtime, "Run at wall-clock speed instead of as fast as possible");
    bool noAutopilot = false;
    runCmd->add_flag("--no-autopilot", noAutopilot, "Run the scene without input");

    bankfloor::PlayOptions play;
    CLI::App* playCmd = app.add_subcommand(
        "play", "Play in a window (SDL_VIDEODRIVER is honoured) until it is closed, or draw a picture without one");
    AddGameOptions(*playCmd, play.run);
    auto* playFrames = AddFrames(*playCmd, play.run.frames);
    playCmd->add_option("--screenshot", play.screenshot, "Draw --frames frames without a window and write the last as PNG")
        ->needs(playFrames);

    CLI11_PARSE(app, argc, argv);
    if (runCmd->parsed()) {
        run.autopilot = !noAutopilot;
        return bankfloor::Run(run);
    }
    if (playCmd->parsed()) {
        play.run.autopilot = false; // the player's hands drive the window
        return bankfloor::PlayInWindow(play);
    }
    return 0;
}
