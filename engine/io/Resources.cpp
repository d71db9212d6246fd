/*
 * Resolves a resource name to file contents by confining it under the content root and probing a
 * fixed list of suffixes until a regular file turns up.
 */
#include "engine/io/Resources.h"

#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/log/Log.h"

#include <system_error>

namespace Engine {

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::filesystem::path root = std::filesystem::path(Application::contentPath()) / "resources";
    const auto base = FileSystem::ConfinedJoin(root, path);
    if (!base) {
        Log::Warning("Resources: refused the resource path '" + std::string(path) + "'");
        return std::nullopt;
    }
    for (const char* extension : {"", ".json", ".txt", ".plist", ".xml", ".bytes"}) {
        std::filesystem::path candidate = *base;
        // Appends to the whole name rather than replacing an extension, so "a.b" is probed as
        // "a.b.json".
        candidate += extension;
        std::error_code ec;
        // The error_code overload makes a failed query count as no match instead of throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return FileSystem::ReadFile(candidate);
    }
    return std::nullopt;
}

} // namespace Engine
