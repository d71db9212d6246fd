#pragma once

#include "app/Program.h"
#include "app/play/Window.h"

namespace bankfloor {

// The program's command line: `run` and `play` with their options. Both the headless program and
// the window program read it, so either answers `--help` and takes the same options.
struct Command {
    enum class Kind { None, Run, Play };
    Kind kind = Kind::None;
    RunOptions run;   // Kind::Run
    PlayOptions play; // Kind::Play
    // Kind::None: the help was shown (0), or the command line was refused (the message is out).
    int exitCode = 0;
};

Command ParseCommandLine(int argc, char** argv);

} // namespace bankfloor
