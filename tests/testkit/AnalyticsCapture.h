#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Testkit {

// The analytics events that reached the analytics plug-in (what the game sends through
// Core::GetService<IFirebaseService>()), read back from the plug-in's event file in the data directory.
// Events the player's consent kept back are not there.
class AnalyticsCapture {
public:
    struct Event {
        std::string name;
        // In the order sent; texts as they are, other values as their JSON text.
        std::vector<std::pair<std::string, std::string>> parameters;
        // The parameter's value, or "<none>".
        std::string operator[](const std::string& parameter) const;
    };

    explicit AnalyticsCapture(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

    // Every event since the last Clear, in the order sent.
    std::vector<Event> Events() const;
    std::vector<std::string> Names() const;
    void Clear() const;

private:
    std::filesystem::path dataDir_;
};

} // namespace Testkit
