#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Text and data resources shipped under <content>/resources.
class Resources {
public:
    // The resource at path, named without its extension ("Core/config" finds "Core/config.json"):
    // the exact name first, then .json, .txt, .plist, .xml and .bytes. The bytes come back exactly as
    // stored. A missing resource is nullopt; an absolute path or one with ".." is refused with a
    // warning.
    static std::optional<std::string> LoadText(std::string_view path);
};

} // namespace Engine
