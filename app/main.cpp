// bankfloor: the game's program. `bankfloor run` plays headless and needs no graphics library;
// `bankfloor play` hands over to the window program installed beside it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"

namespace {

constexpr const char* kWindowProgram = "bankfloor-play";

// Replaces this process by the window program beside this one's file, with the same arguments;
// returns only when it cannot be started (exit code 2).
int StartWindowProgram(int argc, char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path program = self.parent_path() / kWindowProgram;
    if (error || access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bankfloor: play needs the window program %s, which is not installed beside this one (%s)\n",
                     kWindowProgram, error ? error.message().c_str() : program.c_str());
        return 2;
    }
    std::vector<char*> args(argv, argv + argc);
    std::string path = program.string();
    args[0] = path.data();
    args.push_back(nullptr);
    execv(path.c_str(), args.data());
    std::fprintf(stderr, "bankfloor: the window program %s cannot be started: %s\n", path.c_str(), std::strerror(errno));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bankfloor::Command command = bankfloor::ParseCommandLine(argc, argv);
    switch (command.kind) {
    case bankfloor::Command::Kind::Run: return bankfloor::Run(command.run);
    case bankfloor::Command::Kind::Play: return StartWindowProgram(argc, argv);
    case bankfloor::Command::Kind::None: break;
    }
    return command.exitCode;
}
