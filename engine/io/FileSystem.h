#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// File access for the engine and the layers above it. Failures are answered, never thrown.
class FileSystem {
public:
    // The bytes exactly as stored; nullopt when the path is not a readable regular file.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    // Writes a temporary sibling, flushes it to disk and renames it over the target, so readers see
    // the old file or the new one, never a part. On failure the old file stays and false is returned.
    // The parent directory must exist.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data);
    // Creates the directory and its parents; true when it exists afterwards.
    static bool EnsureDirectory(const std::filesystem::path& path);
    // Creates the directory when missing and writes and removes a probe file in it (permissions,
    // read-only mounts and a full disk only show on a real write). Empty when usable, else why not.
    static std::string CheckWritableDirectory(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    // Removes a file or an empty directory; true when nothing is left at the path afterwards.
    static bool Remove(const std::filesystem::path& path);
    // The entries of a directory, sorted by name; empty when it cannot be read.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& dir);

    // Files the program only appends to (logs, event journals) sit in a directory others may write
    // to, so a link or a device put in their place must not redirect the writes.
    struct AppendOpen {
        int fd = -1;          // open for appending when >= 0; the caller closes it
        bool refused = false; // a symbolic link or not a regular file (as opposed to an I/O failure)
        std::string error;    // why it is not open, or not written
        bool ok() const { return error.empty(); }
    };
    // Opens for appending, creating the file (0644) when missing; a symbolic link in the last place of
    // the path is not followed, and only a regular file is accepted.
    static AppendOpen OpenForAppend(const std::filesystem::path& path);
    // Appends the bytes with one open, write and close; the answer's fd is always closed (-1).
    static AppendOpen AppendToFile(const std::filesystem::path& path, std::string_view data);

    // root / relative for a relative path taken from outside text. Refused (nullopt): an empty or
    // absolute path, a ".." component, a NUL character, and anything that resolves outside root
    // through a symbolic link.
    static std::optional<std::filesystem::path> ConfinedJoin(const std::filesystem::path& root,
                                                             std::string_view relative);
};

} // namespace Engine
