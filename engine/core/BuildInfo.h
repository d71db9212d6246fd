#pragma once

#include <string>

namespace Engine::BuildInfo {

// Where the shipped content lives in a build tree; the program's --content overrides it.
std::string DefaultContentDir();
std::string Version();
std::string ApplicationIdentifier();

} // namespace Engine::BuildInfo
