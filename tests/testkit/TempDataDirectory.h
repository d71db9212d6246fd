#pragma once

#include "tests/testkit/TempDir.h"

#include <filesystem>
#include <string>

namespace Testkit {

// A fresh content folder (with its streaming-assets folder) and persistent data directory, made the
// application's for the object's lifetime, with the service core's cached paths taken from them.
class TempDataDirectory {
public:
    TempDataDirectory();
    ~TempDataDirectory();
    TempDataDirectory(const TempDataDirectory&) = delete;
    TempDataDirectory& operator=(const TempDataDirectory&) = delete;

    TempDir root;
    std::filesystem::path data;      // the persistent data directory
    std::filesystem::path streaming; // the streaming-assets folder

    // Writes a file below the data directory, creating its parents.
    void Write(const std::string& relative, const std::string& bytes) const;
    // Whether anything (a dangling symbolic link too) is at the path below the data directory.
    bool Exists(const std::string& relative) const;
};

} // namespace Testkit
