#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/graphics/Texture2D.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ResourceArchive;
using ResourceArchivePtr = std::shared_ptr<ResourceArchive>;

// Our resource archive file, little-endian:
//   "BFRA", u32 format version, u32 name length, name,
//   u32 entry count, per entry: u32 name length, name, u64 offset, u64 size, u32 CRC-32 of the data,
//   then the entries' data.
// Entry names are relative paths inside the archive ("a/b.png"): no leading "/", no empty, "." or ".."
// part, no backslash or NUL, each name once. Every offset and size is checked against the file.
class ResourceArchive {
public:
    static constexpr char Magic[4] = {'B', 'F', 'R', 'A'};
    static constexpr uint32_t FormatVersion = 1;
    static constexpr uint32_t MaxEntries = 65'536;
    static constexpr uint64_t MaxFileBytes = 256ull * 1024 * 1024;
    static constexpr uint32_t MaxNameBytes = 4096;
    // Bytes checked per step of an asynchronous load.
    static constexpr uint64_t VerifyStepBytes = 1024 * 1024;

    // Loads the archive at the absolute path, one verification step per main-thread drain (one per
    // frame). The result is none when an archive of that name is loaded already, or the file is
    // unreadable or corrupt; the reason goes to the engine log. Main thread only.
    class LoadOperation : public AsyncOperation {
    public:
        ResourceArchivePtr archive() const { return archive_; }
        // Drops the load's result: a finished archive is unloaded, a running load ends without one.
        void Abandon();

    private:
        friend class ResourceArchive;
        ResourceArchivePtr archive_;
        bool abandoned_ = false;
    };
    static std::shared_ptr<LoadOperation> LoadFromFileAsync(const std::string& absolutePath);

    // The archives loaded now, in load order.
    static std::vector<ResourceArchivePtr> GetAllLoadedArchives();
    static std::vector<std::string> GetAllLoadedArchiveNames();
    // Forgets every loaded archive.
    static void UnloadAllForTests();

    const std::string& name() const { return name_; }
    std::vector<std::string> GetAllEntryNames() const;
    bool Contains(std::string_view entry) const;
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view entry) const;
    std::optional<std::string> LoadText(std::string_view entry) const;
    // A new texture decoded from the entry; none when it is missing or no PNG / JPEG.
    Texture2DPtr LoadTexture(std::string_view entry) const;
    // Removes the archive from the loaded set so its name can be loaded again; what was taken from
    // it is a copy and stays valid either way. False when it was not loaded.
    bool Unload(bool unloadAllLoadedObjects);

    // The checks of a load, done at once; the reason of a refusal in `error`.
    static ResourceArchivePtr Parse(std::string bytes, std::string* error = nullptr);

private:
    struct Entry {
        std::string name;
        uint64_t offset = 0;
        uint64_t size = 0;
        uint32_t crc = 0;
    };
    struct Load;
    const Entry* Find(std::string_view entry) const;

    std::string name_;
    std::string bytes_;
    std::vector<Entry> entries_;
};

// Builds archive files of the format above.
class ResourceArchiveWriter {
public:
    explicit ResourceArchiveWriter(std::string archiveName) : name_(std::move(archiveName)) {}
    void Add(std::string entryName, std::string data);
    std::string Build() const;
    bool WriteToFile(const std::string& absolutePath) const;

private:
    std::string name_;
    std::vector<std::pair<std::string, std::string>> entries_;
};

// CRC-32 (IEEE, reflected, as zip and PNG use it).
uint32_t Crc32(std::string_view data, uint32_t crc = 0);

} // namespace Engine
