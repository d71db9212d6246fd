/*
 * Hands out the content directory, version and application identifier fixed at build time.
 */
#include "engine/core/BuildInfo.h"

namespace Engine::BuildInfo {

std::string DefaultContentDir() { return BANKFLOOR_CONTENT_DIR; }
std::string Version() { return BANKFLOOR_VERSION; }
std::string ApplicationIdentifier() { return "com.bankfloor.game"; }

} // namespace Engine::BuildInfo
