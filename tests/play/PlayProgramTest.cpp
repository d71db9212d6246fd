/*
 * Checks the built programs from the outside, by reading their dynamic sections with readelf and
 * by running the headless one through the shell. The second test copies that program alone into a
 * temporary directory, then judges it by exit code, captured output and the files it leaves
 * behind.
 */
#include "tests/testkit/TempDir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// A null stream gives an empty text, so callers may pass on a failed fopen or popen unchecked.
// Reading stops at the first empty chunk, whether from end of file or an error.
std::string ReadAll(std::FILE* f) {
    std::string text;
    std::array<char, 1024> buffer{};
    for (size_t n; f && (n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;) text.append(buffer.data(), n);
    return text;
}

std::string ReadFile(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "r");
    std::string text = ReadAll(f);
    if (f) std::fclose(f);
    return text;
}

// The libraries a program's file names as needed, one per line.
std::string NeededLibraries(const std::string& program) {
    std::string needed;
    std::FILE* pipe = popen(("readelf -d '" + program + "'").c_str(), "r");
    const std::string dynamic = ReadAll(pipe);
    if (pipe) pclose(pipe);
    // Each hit is copied from "(NEEDED)" to the end of its line; the increment then moves past the
    // hit, without which find would return the same place forever.
    for (size_t at = 0; (at = dynamic.find("(NEEDED)", at)) != std::string::npos; ++at)
        needed += dynamic.substr(at, dynamic.find('\n', at) - at) + "\n";
    return needed;
}

// The headless program starts on a machine without the graphics libraries: only the window program
// needs them.
TEST(PlayProgram, OnlyTheWindowProgramNeedsTheGraphicsLibrary) {
    const std::string headless = NeededLibraries(BANKFLOOR_PROGRAM);
    const std::string window = NeededLibraries(BANKFLOOR_PLAY_PROGRAM);
    // Guards the check below: if readelf failed, the empty text would contain no "SDL" either and
    // the test would pass without proving anything.
    ASSERT_NE(headless.find("libc.so"), std::string::npos) << "readelf read no needed libraries:\n" << headless;
    EXPECT_EQ(headless.find("SDL"), std::string::npos) << headless;
    EXPECT_NE(window.find("libSDL2"), std::string::npos) << window;
}

// Alone, without the window program beside it: `run` plays, `play --help` answers, and `play`
// says what is missing and exits 2 before anything is loaded.
TEST(PlayProgram, AloneItRunsAndRefusesToPlayNamingTheWindowProgram) {
    Testkit::TempDir dir;
    fs::create_directories(dir / "bin");
    fs::copy_file(BANKFLOOR_PROGRAM, dir / "bin" / "bankfloor");
    const std::string program = "'" + (dir / "bin" / "bankfloor").string() + "' ";
    auto start = [&](const std::string& args) {
        // A run that hangs is ended after 120 seconds and gives a nonzero code. Both output files
        // are overwritten by each start, so they must be read before the next one.
        const std::string command = "timeout 120 " + program + args + " >'" + (dir / "stdout").string() + "' 2>'" +
                                    (dir / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        // An end other than a normal exit becomes -1, which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    EXPECT_EQ(start("run --frames 5 --data-dir '" + (dir / "ran").string() + "'"), 0) << ReadFile(dir / "stderr");
    EXPECT_TRUE(fs::exists(dir / "ran" / "settings.db"));

    EXPECT_EQ(start("play --help"), 0);
    EXPECT_NE(ReadFile(dir / "stdout").find("--autopilot"), std::string::npos) << ReadFile(dir / "stdout");

    EXPECT_EQ(start("play --frames 5 --screenshot '" + (dir / "x.png").string() + "' --data-dir '" +
                    (dir / "played").string() + "'"),
              2);
    const std::string error = ReadFile(dir / "stderr");
    EXPECT_NE(error.find("bankfloor-play"), std::string::npos) << error;
    // One newline means that the refusal is a single line, with no other output on stderr.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    // Neither the data directory nor the picture may exist, which shows that the refusal came
    // before either was created.
    EXPECT_FALSE(fs::exists(dir / "played"));
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

} // namespace
