/*
 * Reads, replaces, appends to and lists files through std::filesystem and POSIX calls, reporting
 * failures in the return value. Replacing goes through a temporary file and a rename, while
 * appending opens the target itself and checks what was opened. Both write through one loop that
 * leaves errno for the caller, who must save it before the next call. ConfinedJoin only computes a
 * path and opens nothing.
 */
#include "engine/io/FileSystem.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Engine {

namespace {

// write() may take fewer bytes than offered: if it takes 4 of 10, the next round offers the
// remaining 6. Empty data succeeds without a call. On false, errno is that of the failed write.
bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before any byte was written, so the same range is offered again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a finished rename durable too.
void SyncDirectory(const fs::path& dir) {
    // A bare file name such as "a.txt" has an empty parent path, which means the working
    // directory.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Compares whole components, so "/data/ab" is not within "/data/a", though its text starts that
// way. A path is within itself. Both paths must already be resolved, since links are not looked up
// here.
bool IsWithin(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue; // a trailing separator of root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

} // namespace

std::optional<std::string> FileSystem::ReadFile(const fs::path& path) {
    std::error_code ec;
    // Also keeps a FIFO from being opened, which could block until a writer appears.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file inserts no characters, which sets failbit on out; testing out instead would
    // turn an empty file into nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

bool FileSystem::WriteFileAtomic(const fs::path& path, std::string_view data) {
    static std::atomic<unsigned> counter{0};
    const fs::path dir = path.parent_path();
    fs::path temp = path;
    // The process id and counter keep concurrent writers apart: the first write of "save.json" in
    // process 812 uses "save.json.tmp-812-0". Being a sibling keeps the rename within one
    // directory.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));

    // O_EXCL fails on an existing file of that name instead of writing into it.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // A close error counts only if all went well so far, so the message gives the first failure.
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Warning("Cannot write " + path.string() + ": " + std::strerror(savedErrno));
        return false;
    }
    // The new contents are already in place here, so a failed directory sync does not change the
    // answer.
    SyncDirectory(dir);
    return true;
}

bool FileSystem::EnsureDirectory(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::string FileSystem::CheckWritableDirectory(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!fs::is_directory(path)) return ec ? ec.message() : "it is not a directory";
    // mkostemp replaces the X's in this string, so it must be writable, and afterwards it holds
    // the name to unlink.
    std::string probe = (path / ".write-test-XXXXXX").string();
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    const bool written = WriteAll(fd, "x") && ::fsync(fd) == 0;
    // Saved before close and unlink can overwrite it; used only when the write failed.
    const int err = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return written ? std::string() : std::strerror(err);
}

bool FileSystem::Exists(const fs::path& path) {
    std::error_code ec;
    // Follows links, so a dangling symbolic link does not exist; an error also gives false.
    return fs::exists(path, ec);
}

bool FileSystem::Remove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // Looks at the link itself, so a dangling link still counts as something left. A path that was
    // already absent gives true.
    return !fs::exists(fs::symlink_status(path, ec));
}

std::vector<fs::path> FileSystem::List(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path());
    // Directory iteration has no specified order.
    std::sort(out.begin(), out.end());
    return out;
}

FileSystem::AppendOpen FileSystem::OpenForAppend(const fs::path& path) {
    AppendOpen out;
    // Non-blocking for the open only: a FIFO without a reader must not hang the caller.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        // ELOOP comes from O_NOFOLLOW meeting a link, ENXIO from a FIFO without a reader, EISDIR
        // from a directory.
        out.refused = err == ELOOP || err == ENXIO || err == EISDIR;
        out.error = err == ELOOP  ? "it is a symbolic link"
                    : out.refused ? "it is not a regular file"
                                  : std::strerror(err);
        return out;
    }
    struct stat st {};
    // A device or a FIFO with a reader opens without error and is caught here. Asking the
    // descriptor rather than the path checks the very file that will be written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        out.refused = true;
        out.error = "it is not a regular file";
        return out;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    out.fd = fd;
    return out;
}

FileSystem::AppendOpen FileSystem::AppendToFile(const fs::path& path, std::string_view data) {
    AppendOpen out = OpenForAppend(path);
    if (out.fd < 0) return out;
    const bool written = WriteAll(out.fd, data);
    // Taken before close, which may change errno. A write error takes precedence over a close
    // error, and both leave refused false.
    const int err = written ? 0 : errno;
    if (::close(out.fd) != 0 && written) out.error = std::strerror(errno);
    if (!written) out.error = std::strerror(err);
    out.fd = -1;
    return out;
}

std::optional<fs::path> FileSystem::ConfinedJoin(const fs::path& root, std::string_view relative) {
    // System calls stop at a NUL, so they would see a shorter path than the one checked here.
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_path()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    const fs::path normal = rel.lexically_normal();
    // "." and "./" name root itself, not something in it.
    if (normal.empty() || normal == ".") return std::nullopt;

    const fs::path joined = root / normal;
    // Symbolic links inside root may point anywhere: compare the resolved forms.
    std::error_code ec;
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    // Resolves the part that exists and appends the rest, so the target may be a file yet to be
    // created. If "x" in root links to /etc, "x/hosts" becomes /etc/hosts and is refused.
    const fs::path realJoined = fs::weakly_canonical(joined, ec);
    if (ec || !IsWithin(realJoined, realRoot)) return std::nullopt;
    return joined;
}

} // namespace Engine
