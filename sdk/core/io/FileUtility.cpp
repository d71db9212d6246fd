#include "sdk/core/io/FileUtility.h"

#include "engine/io/FileSystem.h"
#include "engine/log/Log.h"
#include "engine/threads/TaskCompletionSource.h"
#include "sdk/core/host/Application.h"
#include "sdk/core/host/ThreadUtility.h"
#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/logging/Log.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace Velmora::Utility {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::optional<std::string> Root(TargetDirectory target) {
    switch (target) {
    case TargetDirectory::DataPath:
        return Host::Application::DataPath();
    case TargetDirectory::PersistentDataPath:
        return Host::Application::PersistentDataPath();
    case TargetDirectory::Cache:
        return Host::Application::TemporaryCachePath();
    case TargetDirectory::StreamingAssets:
        return Host::Application::StreamingAssetsPath();
    default:
        return std::nullopt;
    }
}

bool RefuseStreamingWrite(TargetDirectory target) {
    if (target != TargetDirectory::StreamingAssets) return false;
    Log::Error("You can't write to Streaming assets in runtime!");
    return true;
}

bool RefuseStreamingChange(TargetDirectory target) {
    if (target != TargetDirectory::StreamingAssets) return false;
    Log::Error("You can't modify Streaming Assets in runtime!");
    return true;
}

// The directory a file goes into, created when missing.
bool PrepareParent(const std::string& absolute) {
    const fs::path parent = fs::path(absolute).parent_path();
    if (parent.empty()) {
        Log::Error("Can't get parent directory of target path " + absolute);
        return false;
    }
    if (!Engine::FileSystem::EnsureDirectory(parent)) {
        Log::ErrorFormat("Could not create directory {0}", parent.string());
        return false;
    }
    return true;
}

bool WriteBytes(std::string_view path, std::string_view bytes, TargetDirectory target) {
    if (RefuseStreamingWrite(target)) return false;
    const std::optional<std::string> absolute = FileUtility::GetGlobalPathToFile(path, target);
    if (!absolute || !PrepareParent(*absolute)) return false;
    if (Engine::FileSystem::WriteFileAtomic(*absolute, bytes)) return true;
    Log::ErrorFormat("Could not write file {0}", *absolute);
    return false;
}

Engine::Task<bool> WriteAsync(std::string method, std::string path, std::string bytes, TargetDirectory target,
                              std::function<void(bool)> callback) {
    Engine::TaskCompletionSource<bool> done;
    ThreadUtility::RunMethodInThread(std::move(method), [=]() mutable {
        bool ok = false;
        try {
            ok = WriteBytes(path, bytes, target);
        } catch (...) {
            done.TrySetResult(false);
            if (callback) callback(false);
            throw;
        }
        done.TrySetResult(ok);
        if (callback) callback(ok);
    });
    return done.GetTask();
}

std::string Combine(const std::vector<std::string_view>& parts) {
    std::vector<std::string_view> kept;
    for (std::string_view p : parts)
        if (!p.empty()) kept.push_back(p);
    std::string out;
    for (size_t i = 0; i < kept.size(); ++i) {
        out += kept[i];
        if (i + 1 < kept.size() && kept[i].back() != '/') out += FileUtility::DirectorySeparatorString;
    }
    return out;
}

std::string_view AsChars(std::span<const uint8_t> data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// Longer than the system takes: a name of the path above NAME_MAX, or the whole above PATH_MAX.
bool IsTooLong(const std::string& root, std::string_view path) {
    if (root.size() + 1 + path.size() >= PATH_MAX) return true;
    for (const auto& part : fs::path(path))
        if (part.native().size() > NAME_MAX) return true;
    return false;
}

} // namespace

std::optional<std::string> FileUtility::GetGlobalPathToFile(std::string_view path,
                                                            TargetDirectory targetDirectory) {
    if (targetDirectory == TargetDirectory::Global) return std::string(path);
    const std::optional<std::string> root = Root(targetDirectory);
    if (!root) {
        Exceptions::Throw(std::out_of_range(
            "Specified argument was out of the range of valid values. (Parameter 'targetDirectory')"));
        return std::nullopt;
    }
    if (path.empty()) return *root;
    if (std::optional<fs::path> joined = Engine::FileSystem::ConfinedJoin(*root, path))
        return joined->string();
    const std::string shown = Engine::Log::Escape(path.substr(0, 200));
    if (IsTooLong(*root, path)) {
        Log::ErrorFormat("Path '{0}' is too long and is refused.", shown);
    } else {
        Log::ErrorFormat("Path '{0}' leaves its target directory and is refused.", shown);
    }
    return std::nullopt;
}

bool FileUtility::FileExists(std::string_view path, TargetDirectory targetDirectory) {
    const std::optional<std::string> absolute = GetGlobalPathToFile(path, targetDirectory);
    std::error_code ec;
    return absolute && fs::is_regular_file(*absolute, ec);
}

std::optional<std::vector<uint8_t>> FileUtility::ReadBinaryFile(std::string_view path,
                                                                TargetDirectory targetDirectory) {
    const std::optional<std::string> absolute = GetGlobalPathToFile(path, targetDirectory);
    if (!absolute) return std::nullopt;
    std::optional<std::string> bytes = Engine::FileSystem::ReadFile(*absolute);
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

std::optional<std::string> FileUtility::ReadTextFile(std::string_view path, TargetDirectory targetDirectory) {
    const std::optional<std::string> absolute = GetGlobalPathToFile(path, targetDirectory);
    if (!absolute) return std::nullopt;
    std::optional<std::string> text = Engine::FileSystem::ReadFile(*absolute);
    if (text && text->starts_with(kUtf8Bom)) text->erase(0, kUtf8Bom.size());
    return text;
}

bool FileUtility::WriteBinaryFile(std::string_view path, std::span<const uint8_t> data,
                                  TargetDirectory targetDirectory) {
    return WriteBytes(path, AsChars(data), targetDirectory);
}

bool FileUtility::WriteTextFile(std::string_view path, std::string_view text,
                                TargetDirectory targetDirectory) {
    return WriteBytes(path, text, targetDirectory);
}

Engine::Task<bool> FileUtility::WriteBinaryFileAsync(std::string path, std::vector<uint8_t> data,
                                                     TargetDirectory targetDirectory,
                                                     std::function<void(bool)> callback) {
    return WriteAsync("WriteBinaryFileAsync", std::move(path), std::string(AsChars(data)), targetDirectory,
                      std::move(callback));
}

Engine::Task<bool> FileUtility::WriteTextFileAsync(std::string path, std::string text,
                                                   TargetDirectory targetDirectory,
                                                   std::function<void(bool)> callback) {
    return WriteAsync("WriteTextFileAsync", std::move(path), std::move(text), targetDirectory,
                      std::move(callback));
}

bool FileUtility::DeleteFile(std::string_view path, TargetDirectory targetDirectory) {
    if (RefuseStreamingChange(targetDirectory)) return false;
    const std::optional<std::string> absolute = GetGlobalPathToFile(path, targetDirectory);
    if (!absolute) return false;
    std::error_code ec;
    if (!fs::is_regular_file(*absolute, ec)) return !fs::exists(*absolute, ec);
    return Engine::FileSystem::Remove(*absolute);
}

bool FileUtility::MoveFile(std::string_view oldPath, std::string_view newPath,
                           TargetDirectory targetDirectory) {
    if (RefuseStreamingChange(targetDirectory)) return false;
    const std::optional<std::string> from = GetGlobalPathToFile(oldPath, targetDirectory);
    const std::optional<std::string> to = GetGlobalPathToFile(newPath, targetDirectory);
    if (!from || !to) return false;
    std::error_code ec;
    if (!fs::is_regular_file(*from, ec)) return false;
    if (fs::exists(*to, ec)) {
        Log::Error("Cannot move file to the occupied path.");
        return false;
    }
    if (!PrepareParent(*to)) return false;
    fs::rename(*from, *to, ec);
    if (!ec) return true;
    Log::ErrorFormat("Could not move file {0} to {1}: {2}", *from, *to, ec.message());
    return false;
}

bool FileUtility::CreateDirectory(std::string_view path, TargetDirectory targetDirectory) {
    if (RefuseStreamingChange(targetDirectory)) return false;
    const std::optional<std::string> absolute = GetGlobalPathToFile(path, targetDirectory);
    return absolute && Engine::FileSystem::EnsureDirectory(*absolute);
}

bool FileUtility::DeleteDirectory(std::string_view path, TargetDirectory targetDirectory) {
    if (RefuseStreamingChange(targetDirectory)) return false;
    const std::optional<std::string> absolute = GetGlobalPathToFile(path, targetDirectory);
    if (!absolute) return false;
    std::error_code ec;
    if (!fs::is_directory(*absolute, ec)) return !fs::exists(*absolute, ec);
    fs::remove_all(*absolute, ec);
    return !ec;
}

bool FileUtility::DirectoryExists(std::string_view path, TargetDirectory targetDirectory) {
    const std::optional<std::string> absolute = GetGlobalPathToFile(path, targetDirectory);
    std::error_code ec;
    return absolute && fs::is_directory(*absolute, ec);
}

bool FileUtility::IsDirectoryEmpty(std::string_view path, TargetDirectory targetDirectory) {
    const std::optional<std::string> absolute = GetGlobalPathToFile(path, targetDirectory);
    std::error_code ec;
    return absolute && fs::is_directory(*absolute, ec) && fs::is_empty(*absolute, ec) && !ec;
}

bool FileUtility::DeleteEmptyDirectory(std::string_view path, TargetDirectory targetDirectory) {
    if (RefuseStreamingChange(targetDirectory)) return false;
    const std::optional<std::string> absolute = GetGlobalPathToFile(path, targetDirectory);
    if (!absolute) return false;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(*absolute, ec)) || !fs::is_empty(*absolute, ec) || ec) return false;
    return fs::remove(*absolute, ec) && !ec;
}

std::vector<std::string> FileUtility::GetFilesRecursive(std::string_view directory, std::string_view suffix,
                                                        TargetDirectory targetDirectory) {
    std::vector<std::string> found;
    const std::optional<std::string> root = GetGlobalPathToFile("", targetDirectory);
    const std::optional<std::string> start = GetGlobalPathToFile(directory, targetDirectory);
    std::error_code ec;
    if (!root || !start || !fs::is_directory(fs::symlink_status(*start, ec))) return found;
    fs::recursive_directory_iterator it(*start, fs::directory_options::none, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        // The entry's type as the directory listing gave it: no extra system call per file.
        const bool link = it->is_symlink(ec);
        if (ec) break;
        if (link) continue;
        const bool regular = it->is_regular_file(ec);
        if (ec) break;
        if (!regular) continue;
        const std::string name = it->path().filename().string();
        if (name.size() < suffix.size() || !name.ends_with(suffix)) continue;
        found.push_back(it->path().lexically_relative(*root).generic_string());
    }
    return found;
}

std::optional<std::chrono::system_clock::time_point> FileUtility::GetLastAccessTime(
    std::string_view path, TargetDirectory targetDirectory) {
    const std::optional<std::string> absolute = GetGlobalPathToFile(path, targetDirectory);
    struct stat st {};
    if (!absolute || ::stat(absolute->c_str(), &st) != 0) return std::nullopt;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_atim.tv_sec) + std::chrono::nanoseconds(st.st_atim.tv_nsec)));
}

bool FileUtility::TouchLastAccessTime(std::string_view path, TargetDirectory targetDirectory) {
    if (RefuseStreamingChange(targetDirectory)) return false;
    const std::optional<std::string> absolute = GetGlobalPathToFile(path, targetDirectory);
    const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    return absolute && ::utimensat(AT_FDCWD, absolute->c_str(), times, 0) == 0;
}

std::string FileUtility::CombinePath(std::initializer_list<std::string_view> parts) {
    return Combine(std::vector<std::string_view>(parts));
}

std::string FileUtility::CombinePath(std::span<const std::string> parts) {
    return Combine(std::vector<std::string_view>(parts.begin(), parts.end()));
}

std::string FileUtility::GetFileNameWithoutExtension(std::string_view path) {
    if (const size_t slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    if (const size_t dot = path.rfind('.'); dot != std::string_view::npos) path = path.substr(0, dot);
    return std::string(path);
}

std::string FileUtility::FixPathFileProtocol(std::string_view path) {
    if (path.find("://") != std::string_view::npos) return std::string(path);
    return std::string(FileProtocol) + std::string(path);
}

} // namespace Velmora::Utility
