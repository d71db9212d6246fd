/*
 * Creates a uniquely named directory, fills it and captures its contents as a map, then deletes it
 * on destruction.
 */
#include "tests/testkit/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace Testkit {

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy of the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary directory");
    // Absolute and normal, so it compares equal to the paths the engine hands back for it.
    path_ = std::filesystem::absolute(buffer.data()).lexically_normal();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing a filesystem error, which
    // would end the process if it left a destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::filesystem::path& relative, const std::string& text) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::map<std::string, std::string> TempDir::Snapshot() const {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
        const std::string name = std::filesystem::relative(entry.path(), path_).string();
        // Links are tested first because is_directory and is_regular_file follow them: a link to a
        // file would otherwise be recorded as that file's bytes. With a file a/b.txt holding "hi",
        // the map gets "a" as "<dir>" and "a/b.txt" as "hi".
        if (entry.is_symlink()) {
            out[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            out[name] = "<dir>";
        } else if (!entry.is_regular_file()) {
            out[name] = "<special>";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            out[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return out;
}

} // namespace Testkit
