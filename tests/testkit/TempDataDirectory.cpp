/*
 * Redirects the application to a temporary content and data directory, and undoes that before root
 * deletes the files.
 */
#include "tests/testkit/TempDataDirectory.h"

#include "engine/io/Application.h"
#include "sdk/core/host/Application.h"

#include <fstream>

namespace Testkit {

TempDataDirectory::TempDataDirectory() : root("bankfloor-data") {
    std::filesystem::create_directories(root / "content/streaming");
    // Configure comes before CacheRuntimeValues, so the cached paths read below lie under root.
    Engine::Application::Configure({root / "content", root / "data"});
    Velmora::Host::Application::CacheRuntimeValues();
    data = Velmora::Host::Application::PersistentDataPath();
    streaming = Velmora::Host::Application::StreamingAssetsPath();
}

TempDataDirectory::~TempDataDirectory() {
    Engine::Application::Configure({});
    Velmora::Host::Application::ResetForTests();
}

void TempDataDirectory::Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories((data / relative).parent_path());
    std::ofstream(data / relative, std::ios::binary) << bytes;
}

bool TempDataDirectory::Exists(const std::string& relative) const {
    // symlink_status does not follow links, so a dangling link still counts as existing, where a
    // plain exists on the path would report false.
    return std::filesystem::exists(std::filesystem::symlink_status(data / relative));
}

} // namespace Testkit
