#pragma once

#include "platform/device/IUrlOpener.h"

#include <functional>
#include <optional>
#include <string>

namespace Platform {

// Opens accepted addresses with the desktop's opener (xdg-open), started without a shell, or only logs
// them. Headless runs and tests must never start a browser, so opening is off unless the environment
// sets BANKFLOOR_OPEN_URLS=1.
class DesktopUrlOpener final : public IUrlOpener {
public:
    static constexpr const char* kEnableVariable = "BANKFLOOR_OPEN_URLS";

    // Hands an accepted address to the desktop; false when that failed.
    using Launcher = std::function<bool(const std::string& url)>;

    struct Options {
        bool launch = false;
        // Null: xdg-open from PATH (only logged when there is none).
        Launcher launcher;
    };
    // launch from the environment, the default launcher.
    static Options OptionsFromEnvironment();

    DesktopUrlOpener() : DesktopUrlOpener(OptionsFromEnvironment()) {}
    explicit DesktopUrlOpener(Options options);

    // Refused addresses are logged as warnings; accepted ones are launched, or logged when launching
    // is off.
    bool OpenURL(std::string_view url) override;

    // The first executable regular file of that name in $PATH's directories.
    static std::optional<std::string> FindOnPath(const std::string& name);
    // Runs `program` (a path) with `argument` as its only argument, detached: own session, stdin,
    // stdout and stderr on /dev/null, no other inherited descriptors, no shell, never waited for.
    // False when it could not be started.
    static bool SpawnDetached(const std::string& program, const std::string& argument);

private:
    Options options_;
};

} // namespace Platform
