#include "sdk/core/io/WebResponse.h"

#include <algorithm>
#include <cctype>

namespace Velmora::Web {

std::optional<std::string> WebResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return value;
    }
    return std::nullopt;
}

} // namespace Velmora::Web
