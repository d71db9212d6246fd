#pragma once

#include "engine/threads/Task.h"
#include "sdk/core/io/TargetDirectory.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Utility {

// File access relative to a target directory. A relative path under any target but Global must stay
// inside its root: absolute paths and ".." are refused (logged, and the operation does nothing).
// Streaming assets are read-only. Operations that change files answer whether they succeeded.
class FileUtility {
public:
    static constexpr std::string_view FileProtocol = "file://";
    static constexpr std::string_view DirectorySeparatorString = "/";

    // The absolute path; none when the path is refused. A directory value out of range is reported
    // through the throw point.
    static std::optional<std::string> GetGlobalPathToFile(std::string_view path,
                                                          TargetDirectory targetDirectory);

    static bool FileExists(std::string_view path, TargetDirectory targetDirectory);
    // None when the file does not exist or cannot be read.
    static std::optional<std::vector<uint8_t>> ReadBinaryFile(std::string_view path,
                                                              TargetDirectory targetDirectory);
    // The text as stored, without a UTF-8 byte-order mark.
    static std::optional<std::string> ReadTextFile(std::string_view path, TargetDirectory targetDirectory);

    // Writes the whole file, creating its directory first; readers see the old file or the new one.
    static bool WriteBinaryFile(std::string_view path, std::span<const uint8_t> data,
                                TargetDirectory targetDirectory);
    static bool WriteTextFile(std::string_view path, std::string_view text, TargetDirectory targetDirectory);
    // The same on a worker thread; the task and the callback get the result on that thread.
    static Engine::Task<bool> WriteBinaryFileAsync(std::string path, std::vector<uint8_t> data,
                                                   TargetDirectory targetDirectory,
                                                   std::function<void(bool)> callback = {});
    static Engine::Task<bool> WriteTextFileAsync(std::string path, std::string text,
                                                 TargetDirectory targetDirectory,
                                                 std::function<void(bool)> callback = {});

    // True when no file is left at the path.
    static bool DeleteFile(std::string_view path, TargetDirectory targetDirectory);
    // Within one target directory; refused when the source is missing or the destination is occupied.
    static bool MoveFile(std::string_view oldPath, std::string_view newPath, TargetDirectory targetDirectory);
    static bool CreateDirectory(std::string_view path, TargetDirectory targetDirectory);
    // Deletes the directory with its contents.
    static bool DeleteDirectory(std::string_view path, TargetDirectory targetDirectory);
    static bool DirectoryExists(std::string_view path, TargetDirectory targetDirectory);
    // True only for an existing directory without entries.
    static bool IsDirectoryEmpty(std::string_view path, TargetDirectory targetDirectory);
    // Removes the directory only when it is empty (and no symbolic link); true when it was removed.
    static bool DeleteEmptyDirectory(std::string_view path, TargetDirectory targetDirectory);
    // Regular files under the directory and all its subdirectories whose name ends with the suffix
    // ("*" + suffix as a pattern), as paths relative to the target root joined with "/". Symbolic
    // links are neither followed nor listed; an I/O or access error ends the walk with what it found.
    static std::vector<std::string> GetFilesRecursive(std::string_view directory, std::string_view suffix,
                                                      TargetDirectory targetDirectory);
    // In UTC; none when the file is missing or refused.
    static std::optional<std::chrono::system_clock::time_point> GetLastAccessTime(std::string_view path,
                                                                                  TargetDirectory targetDirectory);
    // Sets the access time to now and leaves the modification time; false when it could not.
    static bool TouchLastAccessTime(std::string_view path, TargetDirectory targetDirectory);

    // Joins the non-empty parts with "/", adding none after a part that already ends with one.
    static std::string CombinePath(std::initializer_list<std::string_view> parts);
    static std::string CombinePath(std::span<const std::string> parts);
    // The text after the last "/", up to its last "." (the whole of it without a "."); nothing else of
    // the text is interpreted, so a URL's query stays part of the name.
    static std::string GetFileNameWithoutExtension(std::string_view path);
    // The path unchanged when it holds "://", else "file://" followed by the path.
    static std::string FixPathFileProtocol(std::string_view path);
};

} // namespace Velmora::Utility
