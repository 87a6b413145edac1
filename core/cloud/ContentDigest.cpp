#include "core/cloud/ContentDigest.hpp"

#include "core/cloud/Base64.hpp"
#include "core/cloud/Sha256.hpp"

namespace norvalle {

std::string contentDigest(std::string_view body) {
    const Sha256Digest digest = sha256(body);
    return "sha-256=:" +
           base64Encoded(
               std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size())) +
           ":";
}

} // namespace norvalle
