#pragma once

#include <string>
#include <string_view>

namespace norvalle {

// The "Content-Digest" value of a body: "sha-256=:" base64 of its SHA-256 ":".
std::string contentDigest(std::string_view body);

} // namespace norvalle
