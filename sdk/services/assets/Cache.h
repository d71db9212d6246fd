#pragma once

#include "sdk/core/io/TargetDirectory.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Assets {

// The cache record beside each cached file: "<name as first saved>.meta".
struct AssetMetadata {
    uint32_t fileVersion = 0;
    std::optional<std::string> mimeType; // the Content-Type as received; none when absent
    std::string fileExtension;           // the extension the download gave the file; may be empty
};

// Operations on cached files and their records. Paths are relative to the persistent data directory
// unless a target directory is given, and every one goes through the file utility's confinement.
class Cache {
public:
    static constexpr std::string_view MetaExtension = ".meta";
    static constexpr Utility::TargetDirectory CacheTargetDirectory = Utility::TargetDirectory::PersistentDataPath;

    // The extensions a download can give a file; a record naming another one is damaged.
    static bool IsKnownExtension(std::string_view extension);

    // The record of the file relativePath + fileExtension, at relativePath + ".meta". Throws
    // std::logic_error when that file is missing; false when the record could not be written.
    static bool CreateFileMeta(std::string_view relativePath, uint32_t version,
                               const std::optional<std::string>& mimeType, std::string_view fileExtension);
    // The record at path (the record's own path); none, with a warning, when it is missing, empty,
    // malformed, or holds a version that is no uint32 or an extension outside the known ones.
    static std::optional<AssetMetadata> LoadFileMeta(std::string_view path,
                                                     Utility::TargetDirectory targetDirectory = CacheTargetDirectory);
    // A cached file is found through its record: relativePath is the name the file was first saved
    // with, the record lies at relativePath + ".meta" and the file at relativePath + the recorded
    // extension. None when the record is missing or damaged (the file is not tested).
    static std::optional<std::string> GetRecordedExtension(std::string_view relativePath);
    // relativePath + the recorded extension when the record reads and that file exists.
    static std::optional<std::string> GetRecordedFilePath(std::string_view relativePath);
    static bool ContainsFile(std::string_view relativePath);
    // The record and the file it names exist, and the recorded version is at least the required one.
    static bool IsCachedVersionUpToDate(std::string_view relativePath, uint32_t requiredVersion);
    // Moves the file (its recorded extension kept) and the record together, only when both exist.
    static bool MoveFile(std::string_view oldPath, std::string_view newPath,
                         Utility::TargetDirectory targetDirectory = CacheTargetDirectory);
    // Deletes path + ".meta", or else the record named after the file without its extension, then the
    // file; then, when asked, the empty directories above it.
    static void DeleteFile(std::string_view relativePath, bool deleteEmptyParentDirectories);
    // From the path itself upwards until the relative path is empty: each empty directory is removed;
    // the first one that is not (or an error) ends the walk. Never leaves the target directory.
    static void RemoveEmptyParentDirectories(std::string_view relativePath,
                                             Utility::TargetDirectory targetDirectory);
    // The cached files under the directory, found by their records: the record's path without its final
    // ".meta", plus the recorded extension. Damaged records are skipped.
    static std::vector<std::string> GetFilesInDirectory(std::string_view relativePathToSearch);
    struct DirectoryScan {
        std::vector<std::string> files;   // as GetFilesInDirectory lists them
        std::vector<std::string> unnamed; // every other file: damaged records, files no record names
        // Beside files: the file's last access time in UTC; none when the record's file is missing.
        std::vector<std::optional<std::chrono::system_clock::time_point>> lastAccess;
    };
    static DirectoryScan ScanDirectory(std::string_view relativePathToSearch);
    static std::optional<std::chrono::system_clock::time_point> GetLastAccessTimeToFile(
        std::string_view relativePath, Utility::TargetDirectory targetDirectory = CacheTargetDirectory);

    // The record's JSON text.
    static std::string SerializeMeta(const AssetMetadata& meta);
};

} // namespace Velmora::Assets
