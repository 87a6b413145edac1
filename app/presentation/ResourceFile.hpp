#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Reading the bytes of one built-in resource file, whatever its kind.
namespace norvalle::ResourceFile {

// The largest resource read; anything bigger is not a built-in resource.
inline constexpr std::uintmax_t maximumSize = 16 * 1024 * 1024;

// The whole file; none when nothing is at the path. Only a regular file up to
// `maximumSize` is read, so a FIFO or a link to a device cannot hang the reader or fill
// its memory. Throws BrokenResource naming the file as `name` when it is there but is
// refused or does not read.
std::optional<std::string> read(const std::filesystem::path& path, const std::string& name);

} // namespace norvalle::ResourceFile
