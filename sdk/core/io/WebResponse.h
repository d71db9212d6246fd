#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velmora::Web {

// The answer to a web request.
struct WebResponse {
    std::optional<std::string> cachedText; // the body; none without one
    std::string message;                   // the failure, when there was one
    long code = 0;                         // HTTP status; 0 when no answer arrived
    bool success = false;
    std::vector<std::pair<std::string, std::string>> headers;

    const std::optional<std::string>& Text() const { return cachedText; }
    // First header of that name, compared case-insensitively.
    std::optional<std::string> Header(std::string_view name) const;
};

} // namespace Velmora::Web
