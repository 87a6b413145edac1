#include "core/cloud/Sha256.hpp"

#include "core/text/Hexadecimal.hpp"

#include <openssl/sha.h>

namespace norvalle {

Sha256Digest sha256(std::string_view bytes) {
    Sha256Digest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return digest;
}

std::string sha256Hex(std::string_view bytes) {
    return text::lowercaseHex(sha256(bytes));
}

} // namespace norvalle
