/*
 * Computes MD5 through OpenSSL's one-shot digest call and spells the result as hexadecimal text,
 * the second function building on the first.
 */
#include "engine/crypto/Md5.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace Engine {

Md5Digest Md5(std::string_view bytes) {
    Md5Digest digest{};
    unsigned int length = 0;
    // A refused digest throws, so the zeroed array is never returned as a result.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size())
        throw std::runtime_error("MD5 digest is not available");
    return digest;
}

std::string Md5Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const Md5Digest digest = Md5(bytes);
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (uint8_t b : digest) {
        // High nibble first: 0xa7 appends 'a', then '7'.
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0f]);
    }
    return hex;
}

} // namespace Engine
