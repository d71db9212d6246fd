// bankfloor-play: the window program, which `bankfloor play` starts; the only program that links
// the graphics libraries.
#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/play/Window.h"

int main(int argc, char** argv) {
    bankfloor::Command command = bankfloor::ParseCommandLine(argc, argv);
    switch (command.kind) {
    case bankfloor::Command::Kind::Run: return bankfloor::Run(command.run);
    case bankfloor::Command::Kind::Play: return bankfloor::PlayInWindow(std::move(command.play));
    case bankfloor::Command::Kind::None: break;
    }
    return command.exitCode;
}
