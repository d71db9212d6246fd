/*
 * Reads, verifies and writes resource archives and keeps the process-wide list of loaded ones. An
 * asynchronous load runs as a chain of main-thread steps: the first reads the file and has
 * ParseStructure check its layout, and all of them spend a byte budget on checksums until the
 * archive joins the list. Parse makes the same content checks in one call but leaves the list
 * alone. The accessors rely on the ranges checked there and hand out copies. The writer lays out
 * the same format, with offsets counted from the start of the file.
 */
#include "engine/content/ResourceArchive.h"

#include "engine/io/FileSystem.h"
#include "engine/log/Log.h"
#include "engine/threads/MainThread.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

namespace Engine {

namespace {

// Created on first use and kept in load order. It has no lock, so it must be used from the main
// thread only.
std::vector<ResourceArchivePtr>& Loaded() {
    static std::vector<ResourceArchivePtr> loaded;
    return loaded;
}

// Names stay unique in the list because Load::Step asks this right before it appends.
bool IsLoaded(std::string_view name) {
    return std::any_of(Loaded().begin(), Loaded().end(), [&](const ResourceArchivePtr& a) { return a->name() == name; });
}

// Entry i is the CRC remainder of the single byte i, computed once. For i = 128, seven shifts
// bring the bit down to 1 and the eighth step yields the constant itself.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Reads little-endian values; every read is checked against the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool U32(uint32_t& out) { return Take(out, 4); }
    bool U64(uint64_t& out) { return Take(out, 8); }
    bool Text(std::string& out, uint32_t length) {
        // The position never passes the end, so the subtraction cannot wrap, whereas adding a
        // length from the file to the position could.
        if (bytes_.size() - at_ < length) return false;
        out.assign(bytes_.substr(at_, length));
        at_ += length;
        return true;
    }
    size_t at() const { return at_; }

private:
    template <class T> bool Take(T& out, size_t n) {
        if (bytes_.size() - at_ < n) return false;
        out = 0;
        // The lowest byte comes first: 01 02 00 00 gives 513. The cast to unsigned char prevents
        // sign extension, and the cast to T before the shift lets 64-bit values take shifts up to
        // 56.
        for (size_t i = 0; i < n; ++i)
            out |= static_cast<T>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += n;
        return true;
    }
    std::string_view bytes_;
    size_t at_ = 0;
};

// Writes the byte order that Reader::Take reads, whatever the order of the machine.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool IsConfinedEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound includes the end of the name so that a trailing slash is caught: "a/" gives the
    // part "a", then an empty part at position 2, and is refused. For "a/b" the start moves to 4,
    // past the size 3, and the loop ends.
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

} // namespace

uint32_t Crc32(std::string_view data, uint32_t crc) {
    const auto& table = CrcTable();
    // Inverting on the way in and out lets a result be passed back in to continue: Crc32(b,
    // Crc32(a)) equals the checksum of a followed by b. Empty data returns the given value, so an
    // empty entry has checksum 0.
    crc = ~crc;
    for (unsigned char byte : data)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// One asynchronous load: the header and table first, then the entries' checksums step by step.
struct ResourceArchive::Load : std::enable_shared_from_this<ResourceArchive::Load> {
    std::string path;
    std::shared_ptr<LoadOperation> operation;
    ResourceArchivePtr archive;
    size_t entry = 0;       // entry being verified
    uint64_t entryDone = 0; // bytes of it verified
    uint32_t crc = 0;
    uint64_t verified = 0;
    uint64_t total = 0;

    // Completes the operation without an archive, so whoever waits on it is released; the reason
    // is found only in the log.
    void Fail(const std::string& why) {
        Log::Warning("Resource archive '" + Log::Escape(path) + "' was not loaded: " + why);
        operation->Complete();
    }

    void Step() {
        // Looked at before any work in each step, so an abandoned load never reaches the loaded
        // list.
        if (operation->abandoned_) return operation->Complete();
        // True only in the first step; later steps continue with the parsed archive.
        if (!archive) {
            std::error_code ec;
            const auto size = std::filesystem::file_size(path, ec);
            if (ec) return Fail("the file cannot be read");
            // Tested before reading, so an oversized file is not brought into memory.
            // ParseStructure tests the bytes actually read again.
            if (size > MaxFileBytes) return Fail("the file is larger than 256 MiB");
            std::optional<std::string> bytes = FileSystem::ReadFile(path);
            if (!bytes) return Fail("the file cannot be read");
            std::string error;
            archive = ParseStructure(std::move(*bytes), error);
            if (!archive) return Fail(error);
            // An early refusal that saves the checksum work; the test before the archive is listed
            // is the one that decides.
            if (IsLoaded(archive->name_)) return Fail("an archive named '" + Log::Escape(archive->name_) + "' is loaded already");
            for (const Entry& e : archive->entries_)
                total += e.size;
        }
        // The budget is shared across entries. A single entry of 2.5 MiB takes three steps,
        // reporting 0.4 and 0.8 before it completes, while many small entries may fit in one.
        uint64_t budget = VerifyStepBytes;
        while (budget > 0 && entry < archive->entries_.size()) {
            const Entry& e = archive->entries_[entry];
            const uint64_t n = std::min(budget, e.size - entryDone);
            crc = Crc32(std::string_view(archive->bytes_).substr(e.offset + entryDone, n), crc);
            entryDone += n;
            verified += n;
            budget -= n;
            // An empty entry gets here with n = 0 and costs no budget, but its stored checksum
            // must still be 0. The running values are reset for the next entry.
            if (entryDone == e.size) {
                if (crc != e.crc) return Fail("the checksum of entry '" + Log::Escape(e.name) + "' does not match");
                ++entry;
                entryDone = 0;
                crc = 0;
            }
        }
        // Entries can remain only when the budget ran out, so at least one step's bytes were
        // verified and total is not zero in the division.
        if (entry < archive->entries_.size()) {
            operation->SetProgress(static_cast<float>(static_cast<double>(verified) / static_cast<double>(total)));
            return Post();
        }
        // Another load of the same name may have finished meanwhile.
        if (IsLoaded(archive->name_)) return Fail("an archive named '" + Log::Escape(archive->name_) + "' is loaded already");
        // Listed and handed to the operation before Complete, so whoever learns of the completion
        // finds the archive in both places.
        Loaded().push_back(archive);
        operation->archive_ = archive;
        operation->Complete();
    }

    void Post() {
        // The queued step keeps the load alive; a completed load queues nothing and goes.
        MainThread::Post([self = shared_from_this()]() { self->Step(); });
    }

    static ResourceArchivePtr ParseStructure(std::string bytes, std::string& error);
};

// Checks the layout but no checksums; Step and Parse each do those afterwards. On failure it
// returns null and puts the reason in error.
ResourceArchivePtr ResourceArchive::Load::ParseStructure(std::string bytes, std::string& error) {
    auto archive = std::make_shared<ResourceArchive>();
    archive->bytes_ = std::move(bytes);
    // A view into the archive's own bytes, taken after the move; it holds as long as bytes_ is
    // left unchanged.
    const std::string_view all = archive->bytes_;
    if (all.size() > MaxFileBytes) {
        error = "the file is larger than 256 MiB";
        return nullptr;
    }
    if (all.size() < 4 || std::memcmp(all.data(), Magic, 4) != 0) {
        error = "it is no resource archive";
        return nullptr;
    }
    Reader reader(all.substr(4));
    uint32_t version = 0, nameLength = 0, count = 0;
    if (!reader.U32(version) || version != FormatVersion) {
        error = "unsupported format version";
        return nullptr;
    }
    if (!reader.U32(nameLength) || nameLength == 0 || nameLength > MaxNameBytes ||
        !reader.Text(archive->name_, nameLength) || archive->name_.find('\0') != std::string::npos) {
        error = "the archive's name is damaged";
        return nullptr;
    }
    if (!reader.U32(count) || count > MaxEntries) {
        error = "the entry count is damaged";
        return nullptr;
    }
    std::set<std::string, std::less<>> names;
    // The count comes from the file, so the reservation is capped; a larger table grows only as
    // entries are really read.
    archive->entries_.reserve(std::min<uint32_t>(count, 1024));
    for (uint32_t i = 0; i < count; ++i) {
        Entry e;
        uint32_t length = 0;
        if (!reader.U32(length) || length > MaxNameBytes || !reader.Text(e.name, length) || !reader.U64(e.offset) ||
            !reader.U64(e.size) || !reader.U32(e.crc)) {
            error = "the entry table is truncated";
            return nullptr;
        }
        if (!IsConfinedEntryName(e.name)) {
            error = "entry name '" + Log::Escape(e.name) + "' is not a relative path inside the archive";
            return nullptr;
        }
        // The set takes its own copy of the name, because the entry is moved away just below.
        if (!names.insert(e.name).second) {
            error = "entry name '" + Log::Escape(e.name) + "' occurs twice";
            return nullptr;
        }
        archive->entries_.push_back(std::move(e));
    }
    // The reader began after the 4 magic bytes, so they are added to get a position in the file.
    // Entry data may not start inside the header or table.
    const uint64_t dataStart = 4 + reader.at();
    for (const Entry& e : archive->entries_) {
        // The offset is tested before it is subtracted, and the sum of offset and size is never
        // formed, as it could wrap. In a file of 100 bytes, offset 90 with size 20 fails because
        // only 10 remain.
        if (e.offset < dataStart || e.offset > all.size() || e.size > all.size() - e.offset) {
            error = "entry '" + Log::Escape(e.name) + "' lies outside the file";
            return nullptr;
        }
    }
    return archive;
}

std::shared_ptr<ResourceArchive::LoadOperation> ResourceArchive::LoadFromFileAsync(const std::string& absolutePath) {
    auto load = std::make_shared<Load>();
    load->path = absolutePath;
    load->operation = std::make_shared<LoadOperation>();
    // Nothing is read yet, so even a missing file yields an operation. The queued step holds the
    // load after the local pointer goes.
    load->Post();
    return load->operation;
}

ResourceArchivePtr ResourceArchive::Parse(std::string bytes, std::string* error) {
    std::string why;
    ResourceArchivePtr archive = Load::ParseStructure(std::move(bytes), why);
    if (archive) {
        for (const Entry& e : archive->entries_)
            if (Crc32(std::string_view(archive->bytes_).substr(e.offset, e.size)) != e.crc) {
                why = "the checksum of entry '" + Log::Escape(e.name) + "' does not match";
                archive.reset();
                break;
            }
    }
    // Left empty on success, so an earlier message in the caller's string is cleared.
    if (error) *error = why;
    return archive;
}

void ResourceArchive::LoadOperation::Abandon() {
    // A running load sees the flag at its next step; a finished one has its archive removed from
    // the list here.
    abandoned_ = true;
    if (archive_) archive_->Unload(false);
    archive_.reset();
}

std::vector<ResourceArchivePtr> ResourceArchive::GetAllLoadedArchives() {
    // Returns a copy, so a caller can unload archives while walking the result.
    return Loaded();
}

std::vector<std::string> ResourceArchive::GetAllLoadedArchiveNames() {
    std::vector<std::string> names;
    for (const ResourceArchivePtr& a : Loaded())
        names.push_back(a->name());
    return names;
}

void ResourceArchive::UnloadAllForTests() {
    Loaded().clear();
}

std::vector<std::string> ResourceArchive::GetAllEntryNames() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_)
        names.push_back(e.name);
    return names;
}

// The pointer leads into entries_ and is valid only while the archive lives. Names are unique, so
// the first match is the only one.
const ResourceArchive::Entry* ResourceArchive::Find(std::string_view entry) const {
    for (const Entry& e : entries_)
        if (e.name == entry) return &e;
    return nullptr;
}

bool ResourceArchive::Contains(std::string_view entry) const {
    return Find(entry) != nullptr;
}

std::optional<std::vector<uint8_t>> ResourceArchive::LoadBytes(std::string_view entry) const {
    const Entry* e = Find(entry);
    if (!e) return std::nullopt;
    // In range without a further test, since ParseStructure checked each entry against the size of
    // bytes_. An empty entry gives an empty vector, a missing one no value.
    const auto* begin = reinterpret_cast<const uint8_t*>(bytes_.data() + e->offset);
    return std::vector<uint8_t>(begin, begin + e->size);
}

std::optional<std::string> ResourceArchive::LoadText(std::string_view entry) const {
    const Entry* e = Find(entry);
    if (!e) return std::nullopt;
    return bytes_.substr(e->offset, e->size);
}

Texture2DPtr ResourceArchive::LoadTexture(std::string_view entry) const {
    const Entry* e = Find(entry);
    if (!e) return nullptr;
    auto texture = std::make_shared<Texture2D>();
    const auto* begin = reinterpret_cast<const uint8_t*>(bytes_.data() + e->offset);
    if (!texture->LoadImage(std::span<const uint8_t>(begin, e->size))) return nullptr;
    return texture;
}

// The flag is ignored. Only the list's reference is dropped, so other holders can go on reading
// the archive; if it was the last one, the object dies in the erase, and no member may be used
// after it.
bool ResourceArchive::Unload(bool) {
    auto& loaded = Loaded();
    const auto it = std::find_if(loaded.begin(), loaded.end(), [this](const ResourceArchivePtr& a) { return a.get() == this; });
    if (it == loaded.end()) return false;
    loaded.erase(it);
    return true;
}

void ResourceArchiveWriter::Add(std::string entryName, std::string data) {
    entries_.emplace_back(std::move(entryName), std::move(data));
}

std::string ResourceArchiveWriter::Build() const {
    std::string table;
    PutU32(table, static_cast<uint32_t>(entries_.size()));
    // Starts at the 4 bytes of the entry count already written. The full table size must be known
    // before the first offset can be stored.
    uint64_t tableSize = table.size();
    for (const auto& [entryName, data] : entries_)
        tableSize += 4 + entryName.size() + 8 + 8 + 4;
    // With archive name "m" and one entry "a" of 3 bytes, the table takes 4 + 25 = 29 bytes, the
    // data starts at 12 + 1 + 29 = 42 and the file has 45 bytes.
    const uint64_t dataStart = 4 + 4 + 4 + name_.size() + tableSize;
    uint64_t offset = dataStart;
    for (const auto& [entryName, data] : entries_) {
        PutU32(table, static_cast<uint32_t>(entryName.size()));
        table += entryName;
        PutU64(table, offset);
        PutU64(table, data.size());
        PutU32(table, Crc32(data));
        offset += data.size();
    }
    std::string out(ResourceArchive::Magic, 4);
    PutU32(out, ResourceArchive::FormatVersion);
    PutU32(out, static_cast<uint32_t>(name_.size()));
    out += name_;
    out += table;
    // The same order as in the table loop, on which the stored offsets depend.
    for (const auto& [entryName, data] : entries_)
        out += data;
    return out;
}

bool ResourceArchiveWriter::WriteToFile(const std::string& absolutePath) const {
    const std::filesystem::path path(absolutePath);
    // A bare file name has no parent directory to create. False means that the directory or the
    // file could not be written.
    if (path.has_parent_path() && !FileSystem::EnsureDirectory(path.parent_path())) return false;
    return FileSystem::WriteFileAtomic(path, Build());
}

} // namespace Engine
