#include "sdk/core/io/CryptographyUtility.h"

#include "engine/crypto/Md5.h"

namespace Velmora::Utility {

std::string CryptographyUtility::MD5(std::string_view text) {
    return Engine::Md5Hex(text);
}

std::string CryptographyUtility::MD5(std::span<const uint8_t> bytes) {
    return Engine::Md5Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace Velmora::Utility
