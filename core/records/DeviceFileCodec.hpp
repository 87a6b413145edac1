#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Payloads of device files, journal batches and snapshots: raw DEFLATE streams
// (no zlib header, trailer or checksum). Bytes are held in std::string.
namespace norvalle::DeviceFileCodec {

// Decompression refuses to produce more than this many bytes, so that a small
// hostile payload cannot exhaust memory.
inline constexpr std::size_t maximumInflatedSize = std::size_t{256} * 1024 * 1024;

// The one decoding error. All values are equal; `what()` says which check failed.
class Unreadable : public std::runtime_error {
public:
    explicit Unreadable(const std::string& reason);
    bool operator==(const Unreadable&) const { return true; }
};

// Compresses the whole input; throws std::runtime_error when zlib fails.
std::string encode(std::string_view bytes);

// Decompresses exactly one complete raw DEFLATE stream ending on the input's last
// byte; nothing for empty input, a cut or damaged stream, trailing bytes, or an
// output larger than maximumInflatedSize.
std::optional<std::string> inflate(std::string_view compressed);

// Decompresses and checks the payload is the UTF-8 text of one JSON object without
// a zero byte; returns the decompressed bytes unchanged or throws Unreadable.
std::string decode(std::string_view compressed);

} // namespace norvalle::DeviceFileCodec
