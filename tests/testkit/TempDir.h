#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Testkit {

// A fresh directory under the system's temporary directory, removed with everything in it when the
// object goes. Tests use it for data directories, content roots and downloads.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "bankfloor-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }
    // Writes `text` to a file below the directory, creating its parent directories.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) const;
    // Every entry below the directory by relative path: a file's bytes, "-> target" for a symbolic
    // link, "<dir>" for a directory, "<special>" otherwise. Tests compare two of them to show that
    // nothing was touched.
    std::map<std::string, std::string> Snapshot() const;

private:
    std::filesystem::path path_;
};

} // namespace Testkit
