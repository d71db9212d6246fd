/*
 * Checks an address against the URL policy, then logs it or hands it to a launcher, by default
 * xdg-open from PATH. OpenURL is the way in, and a refused address goes no further than its log
 * line. SpawnDetached forks twice so that the game never has to wait for the opened program, and a
 * pipe tells it whether exec worked. Addresses pass through PrintableUrl before they are logged.
 */
#include "platform/device/DesktopUrlOpener.h"

#include "engine/log/Log.h"
#include "platform/device/OpenUrlPolicy.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace Platform {

namespace {

bool LaunchWithXdgOpen(const std::string& url) {
    auto opener = DesktopUrlOpener::FindOnPath("xdg-open");
    if (!opener) {
        Engine::Log::Info("OpenURL: no xdg-open on PATH; not opened: " + PrintableUrl(url));
        // A machine without an opener counts as handled; false is kept for a start that failed.
        return true;
    }
    if (!DesktopUrlOpener::SpawnDetached(*opener, url)) {
        Engine::Log::Warning("OpenURL: could not start " + *opener);
        return false;
    }
    Engine::Log::Info("OpenURL: opened " + PrintableUrl(url));
    return true;
}

} // namespace

DesktopUrlOpener::Options DesktopUrlOpener::OptionsFromEnvironment() {
    Options options;
    const char* value = std::getenv(kEnableVariable);
    // Only the exact value "1" switches launching on; "true" or an empty value leaves it off.
    options.launch = value != nullptr && std::string_view(value) == "1";
    return options;
}

DesktopUrlOpener::DesktopUrlOpener(Options options) : options_(std::move(options)) {
    // Filled in here so that OpenURL can call it untested; calling an empty std::function throws.
    if (!options_.launcher) options_.launcher = LaunchWithXdgOpen;
}

bool DesktopUrlOpener::OpenURL(std::string_view url) {
    if (auto refusal = OpenUrlRefusal(url)) {
        Engine::Log::Warning("OpenURL refused (" + *refusal + "): " + PrintableUrl(url));
        return false;
    }
    if (!options_.launch) {
        Engine::Log::Info("OpenURL (not opened; " + std::string(kEnableVariable) +
                          "=1 opens it): " + PrintableUrl(url));
        return true;
    }
    return options_.launcher(std::string(url));
}

std::optional<std::string> DesktopUrlOpener::FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr || name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    std::string_view dirs(path);
    while (true) {
        const auto sep = dirs.find(':');
        // For "/usr/bin:/bin" the first pass takes "/usr/bin" and drops it with its colon; the
        // second finds no colon, takes "/bin" and ends the loop.
        const std::string_view dir = dirs.substr(0, sep);
        // An empty entry means the current directory; never run programs from there.
        if (!dir.empty() && dir[0] == '/') {
            const std::string candidate = std::string(dir) + "/" + name;
            struct stat st {};
            // The regular-file test is needed because directories usually pass X_OK too.
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (sep == std::string_view::npos) break;
        dirs.remove_prefix(sep + 1);
    }
    return std::nullopt;
}

bool DesktopUrlOpener::SpawnDetached(const std::string& program, const std::string& argument) {
    // Everything the children need is prepared here: between fork and exec only async-signal-safe
    // calls are allowed, since other threads of this process may hold locks.
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    long openMax = ::sysconf(_SC_OPEN_MAX);
    // Bounds the fallback loop that closes descriptors one by one; sysconf gives -1 when it has no
    // definite limit.
    if (openMax < 0 || openMax > 65536) openMax = 65536;
    // The grandchild reports a failed exec through this pipe; a successful exec closes it unwritten.
    int report[2];
    // Close-on-exec from the start, so that a program launched by another thread at this moment
    // doesn't inherit the write end and hold up the read below.
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::setsid();
        // The grandchild is re-parented to init when this child exits, so nobody has to wait for it.
        const pid_t grandchild = ::fork();
        // The exit code tells the game whether the second fork worked. _exit skips the exit
        // handlers and stream buffers copied from the game.
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        // The signal mask survives exec, so signals blocked in the calling thread would stay
        // blocked in the opened program.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull < 0) ::_exit(127);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        // The report end goes to descriptor 3; everything above it is closed.
        if (report[1] != 3) ::dup2(report[1], 3);
        ::fcntl(3, F_SETFD, FD_CLOEXEC);
        // Where close_range fails, for instance on a kernel without it, the loop does the same up
        // to the bound taken before the fork.
        if (::close_range(4, ~0U, 0) != 0)
            for (long fd = 4; fd < openMax; ++fd)
                ::close(static_cast<int>(fd));
        ::execv(argv[0], argv);
        // execv returns only on failure, and errno is copied before write can change it.
        const int error = errno;
        [[maybe_unused]] const auto written = ::write(3, &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    bool forked = false;
    while (true) {
        // Reaps the middle process, which exits at once, so the wait is short and leaves no
        // zombie.
        if (::waitpid(child, &status, 0) >= 0) {
            forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            break;
        }
        if (errno != EINTR) break;
    }
    int execError = 0;
    ssize_t got = 0;
    // Blocks until the grandchild's end of the pipe closes or delivers an error number. End of
    // file reads as 0 bytes and counts as started. The game's own write end had to be closed
    // first, or that end of file would never come.
    if (forked) do
            got = ::read(report[0], &execError, sizeof execError);
        while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return forked && got == 0;
}

} // namespace Platform
