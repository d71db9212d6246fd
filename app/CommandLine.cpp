/*
 * Builds the parser for the `run` and `play` subcommands, reads argv with it and hands back a
 * filled Command. CLI11 writes straight into the fields and local flags bound to it by reference,
 * so these must stay in place until the parse is over. After a successful parse the chosen
 * subcommand sets the kind, and its autopilot flag, on by default for one and off for the other,
 * is carried into the options.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdint>

namespace bankfloor {

namespace {

// The options `run` and `play` share: what is played, where progress is kept, and the autopilot.
void AddGameOptions(CLI::App& cmd, RunOptions& run) {
    cmd.add_option("--scene", run.scene, "Scene file, relative to the content directory")->capture_default_str();
    cmd.add_option("--seed", run.seed, "Seed of the random numbers");
    cmd.add_option("--data-dir", run.dataDir, "Data directory (progress, settings, log)");
    cmd.add_option("--content", run.contentDir, "Content directory")->check(CLI::ExistingDirectory);
    cmd.add_flag("--offline", run.offline, "Start with the network unreachable");
    cmd.add_flag("--no-fill", run.noFill, "The simulated ad-mediation SDK fills no advert");
    cmd.add_flag("--tester", run.tester, "A tester's run: F1 resets the progress and restarts the bank");
}

// The range starts at 1 because RunOptions takes 0 frames as "not set". The option is returned so
// that the caller can tie others to it.
CLI::Option* AddFrames(CLI::App& cmd, int64_t& frames) {
    return cmd.add_option("--frames", frames, "Number of frames to run")->check(CLI::Range(int64_t{1}, int64_t{1} << 40));
}

} // namespace

Command ParseCommandLine(int argc, char** argv) {
    Command command;
    CLI::App app{"bankfloor: run a bank, headless or in a window"};
    app.require_subcommand(1);

    CLI::App* runCmd = app.add_subcommand("run", "Play headless: load the bank scene and run it");
    AddGameOptions(*runCmd, command.run);
    auto* frames = AddFrames(*runCmd, command.run.frames);
    auto* minutes = runCmd->add_option("--minutes", command.run.minutes, "Simulated minutes to run (default 10)")
                        ->check(CLI::Range(0.001, 1e6));
    // Giving both lengths is refused, since a run with frames set ignores its minutes.
    frames->excludes(minutes);
    runCmd->add_flag("--realtime", command.run.realtime, "Run at wall-clock speed instead of as fast as possible");
    bool noAutopilot = false;
    runCmd->add_flag("--no-autopilot", noAutopilot, "Run the scene without input");

    CLI::App* playCmd = app.add_subcommand(
        "play", "Play in a window (SDL_VIDEODRIVER is honoured) until it is closed, or draw a picture without one");
    RunOptions& play = command.play.run;
    AddGameOptions(*playCmd, play);
    auto* playFrames = AddFrames(*playCmd, play.frames);
    playCmd->add_option("--screenshot", command.play.screenshot, "Draw --frames frames without a window and write the last as PNG")
        ->needs(playFrames);
    bool autopilot = false;
    playCmd->add_flag("--autopilot", autopilot, "The autopilot of `run` plays, in the window or for the picture");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error and gives the exit code, 0 for `--help`. The kind
        // stays None, which tells the caller to return that code.
        command.exitCode = app.exit(e);
        return command;
    }
    if (runCmd->parsed()) {
        command.kind = Command::Kind::Run;
        command.run.autopilot = !noAutopilot;
    } else if (playCmd->parsed()) {
        command.kind = Command::Kind::Play;
        // RunOptions starts with the autopilot on, so this must be written even when the flag is
        // absent.
        play.autopilot = autopilot; // else the player's hands drive the window
    }
    return command;
}

} // namespace bankfloor
