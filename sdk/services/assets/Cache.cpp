#include "sdk/services/assets/Cache.h"

#include "sdk/core/io/FileUtility.h"
#include "sdk/core/json/Json.h"
#include "sdk/core/json/JsonProperty.h"
#include "sdk/core/logging/Log.h"

#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <exception>
#include <stdexcept>
#include <unordered_set>

namespace Velmora::Assets {

namespace {

using Utility::FileUtility;
using Utility::TargetDirectory;
namespace JsonNs = Serialization::Json;

std::string MetaPath(std::string_view path) {
    return std::string(path) + std::string(Cache::MetaExtension);
}

std::optional<uint32_t> ParseVersion(const PropertyTree& tree) {
    const auto* leaf = dynamic_cast<const JsonNs::JsonProperty*>(tree.GetProperty("fileVersion").get());
    if (leaf == nullptr || leaf->ObjectType != JsonNs::JsonObjectType::Number) return std::nullopt;
    const std::string& text = leaf->Value();
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<AssetMetadata> ParseMeta(std::string_view text) {
    std::shared_ptr<PropertyTree> tree;
    try {
        tree = JsonNs::Json::GetPropertyTreeFromJson(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!tree) return std::nullopt;
    AssetMetadata meta;
    const std::optional<uint32_t> version = ParseVersion(*tree);
    if (!version) return std::nullopt;
    meta.fileVersion = *version;
    if (const auto* mime = dynamic_cast<const JsonNs::JsonProperty*>(tree->GetProperty("mimeType").get());
        mime != nullptr && mime->ObjectType != JsonNs::JsonObjectType::Null)
        meta.mimeType = mime->Value();
    if (const auto ext = tree->GetProperty("fileExtension")) {
        const auto* leaf = dynamic_cast<const JsonNs::JsonProperty*>(ext.get());
        if (leaf == nullptr || leaf->ObjectType != JsonNs::JsonObjectType::Null) meta.fileExtension = ext->Value();
    }
    if (!meta.fileExtension.empty() && !Cache::IsKnownExtension(meta.fileExtension)) return std::nullopt;
    return meta;
}

} // namespace

bool Cache::IsKnownExtension(std::string_view extension) {
    return extension == ".mp4" || extension == ".html" || extension == ".png" || extension == ".gif" ||
           extension == ".jpg";
}

std::string Cache::SerializeMeta(const AssetMetadata& meta) {
    std::string text = "{\"fileVersion\":" + std::to_string(meta.fileVersion) + ",\"mimeType\":";
    text += meta.mimeType ? "\"" + JsonNs::Json::Escape(*meta.mimeType) + "\"" : std::string("null");
    text += ",\"fileExtension\":\"" + JsonNs::Json::Escape(meta.fileExtension) + "\"}";
    return text;
}

bool Cache::CreateFileMeta(std::string_view relativePath, uint32_t version,
                           const std::optional<std::string>& mimeType, std::string_view fileExtension) {
    if (!FileUtility::FileExists(std::string(relativePath) + std::string(fileExtension), CacheTargetDirectory))
        throw std::logic_error("Meta file cannot be created for non existing file: \"" + std::string(relativePath) +
                               "\".");
    const AssetMetadata meta{version, mimeType, std::string(fileExtension)};
    return FileUtility::WriteTextFile(MetaPath(relativePath), SerializeMeta(meta), CacheTargetDirectory);
}

std::optional<AssetMetadata> Cache::LoadFileMeta(std::string_view path, TargetDirectory targetDirectory) {
    const std::optional<std::string> text = FileUtility::ReadTextFile(path, targetDirectory);
    if (!text) return std::nullopt;
    std::optional<AssetMetadata> meta = text->empty() ? std::nullopt : ParseMeta(*text);
    if (!meta) Log::WarningFormat("Ignoring the damaged cache record {0}.", std::string(path));
    return meta;
}

std::optional<std::string> Cache::GetRecordedExtension(std::string_view relativePath) {
    const std::string record = MetaPath(relativePath);
    if (!FileUtility::FileExists(record, CacheTargetDirectory)) return std::nullopt;
    const std::optional<AssetMetadata> meta = LoadFileMeta(record);
    if (!meta) return std::nullopt;
    return meta->fileExtension;
}

std::optional<std::string> Cache::GetRecordedFilePath(std::string_view relativePath) {
    const std::optional<std::string> extension = GetRecordedExtension(relativePath);
    if (!extension) return std::nullopt;
    std::string file = std::string(relativePath) + *extension;
    if (!FileUtility::FileExists(file, CacheTargetDirectory)) return std::nullopt;
    return file;
}

bool Cache::ContainsFile(std::string_view relativePath) {
    return GetRecordedFilePath(relativePath).has_value();
}

bool Cache::IsCachedVersionUpToDate(std::string_view relativePath, uint32_t requiredVersion) {
    const std::string record = MetaPath(relativePath);
    if (!FileUtility::FileExists(record, CacheTargetDirectory)) return false;
    const std::optional<AssetMetadata> meta = LoadFileMeta(record);
    if (!meta) {
        Log::WarningFormat("Checking version of file {0}, but it does not exist!", std::string(relativePath));
        return false;
    }
    if (!FileUtility::FileExists(std::string(relativePath) + meta->fileExtension, CacheTargetDirectory)) return false;
    if (meta->fileVersion > requiredVersion)
        Log::WarningFormat("Cached resource '{0}' version is higher than required. It can cause unexpected error "
                           "in future updates.",
                           std::string(relativePath));
    return meta->fileVersion >= requiredVersion;
}

bool Cache::MoveFile(std::string_view oldPath, std::string_view newPath, TargetDirectory targetDirectory) {
    const std::string record = MetaPath(oldPath);
    if (!FileUtility::FileExists(record, targetDirectory)) return false;
    const std::optional<AssetMetadata> meta = LoadFileMeta(record, targetDirectory);
    if (!meta) return false;
    const std::string file = std::string(oldPath) + meta->fileExtension;
    if (!FileUtility::FileExists(file, targetDirectory)) return false;
    if (!FileUtility::MoveFile(file, std::string(newPath) + meta->fileExtension, targetDirectory)) return false;
    return FileUtility::MoveFile(record, MetaPath(newPath), targetDirectory);
}

void Cache::DeleteFile(std::string_view relativePath, bool deleteEmptyParentDirectories) {
    const std::string record = MetaPath(relativePath);
    if (FileUtility::FileExists(record, CacheTargetDirectory)) {
        FileUtility::DeleteFile(record, CacheTargetDirectory);
    } else {
        // A file renamed after its content type keeps its record under the name it was saved with.
        const size_t slash = relativePath.rfind('/');
        const std::string directory(slash == std::string_view::npos ? std::string_view() : relativePath.substr(0, slash));
        const std::string bare = FileUtility::CombinePath(
            {directory, FileUtility::GetFileNameWithoutExtension(relativePath) + std::string(MetaExtension)});
        if (FileUtility::FileExists(bare, CacheTargetDirectory)) FileUtility::DeleteFile(bare, CacheTargetDirectory);
    }
    if (FileUtility::FileExists(relativePath, CacheTargetDirectory))
        FileUtility::DeleteFile(relativePath, CacheTargetDirectory);
    if (deleteEmptyParentDirectories) RemoveEmptyParentDirectories(relativePath, CacheTargetDirectory);
}

void Cache::RemoveEmptyParentDirectories(std::string_view relativePath, TargetDirectory targetDirectory) {
    std::string_view path = relativePath;
    while (!path.empty() && path != "." && !path.starts_with('/')) {
        if (FileUtility::DirectoryExists(path, targetDirectory)) {
            if (!FileUtility::DeleteEmptyDirectory(path, targetDirectory)) return;
        }
        const size_t slash = path.rfind('/');
        path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    }
}

std::vector<std::string> Cache::GetFilesInDirectory(std::string_view relativePathToSearch) {
    return ScanDirectory(relativePathToSearch).files;
}

namespace {

// The walk lists regular files only and follows no link, so its paths are inside the root already:
// they are read without resolving each one again, and a link put in a file's place since is not
// followed. Records are small; a large one is damaged.
constexpr size_t kMaxRecordBytes = 64 * 1024;

std::optional<std::string> ReadWalkedFile(const std::string& absolute) {
    const int fd = ::open(absolute.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= kMaxRecordBytes)
        text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    if (n < 0 || text.size() > kMaxRecordBytes) return std::string("\x01"); // reads as damaged
    return text;
}

std::optional<std::chrono::system_clock::time_point> WalkedAccessTime(const std::string& absolute) {
    struct stat st {};
    if (::lstat(absolute.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(st.st_atim.tv_sec) + std::chrono::nanoseconds(st.st_atim.tv_nsec)));
}

} // namespace

Cache::DirectoryScan Cache::ScanDirectory(std::string_view relativePathToSearch) {
    DirectoryScan scan;
    const std::optional<std::string> root = FileUtility::GetGlobalPathToFile("", CacheTargetDirectory);
    if (!root) return scan;
    std::unordered_set<std::string> others;
    std::vector<std::string> walked = FileUtility::GetFilesRecursive(relativePathToSearch, "", CacheTargetDirectory);
    for (const std::string& path : walked)
        if (!path.ends_with(MetaExtension)) others.insert(path);
    std::unordered_set<std::string> named;
    for (std::string& path : walked) {
        if (!path.ends_with(MetaExtension)) continue;
        const std::optional<std::string> text = ReadWalkedFile(*root + "/" + path);
        std::optional<AssetMetadata> meta = text && !text->empty() ? ParseMeta(*text) : std::nullopt;
        if (!meta) {
            Log::WarningFormat("Ignoring the damaged cache record {0}.", path);
            scan.unnamed.push_back(std::move(path));
            continue;
        }
        std::string file = path.substr(0, path.size() - MetaExtension.size()) + meta->fileExtension;
        scan.lastAccess.push_back(others.contains(file) ? WalkedAccessTime(*root + "/" + file) : std::nullopt);
        named.insert(file);
        scan.files.push_back(std::move(file));
    }
    for (const std::string& path : walked)
        if (!path.ends_with(MetaExtension) && !named.contains(path)) scan.unnamed.push_back(path);
    return scan;
}

std::optional<std::chrono::system_clock::time_point> Cache::GetLastAccessTimeToFile(std::string_view relativePath,
                                                                                    TargetDirectory targetDirectory) {
    return FileUtility::GetLastAccessTime(relativePath, targetDirectory);
}

} // namespace Velmora::Assets
