#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The check every atomic write (a new file renamed into place) makes first. Such a
// write replaces what the path names, through links: only a regular file or nothing
// may be replaced, never a device, a FIFO or a folder, which belong to others. A link
// to /dev/zero written as root would otherwise put a file in place of the device.
namespace norvalle::ReplaceableFile {

// Why nothing may be written in place of `path`; none when it names, links followed,
// a regular file or nothing.
std::optional<std::string> refusal(const std::filesystem::path& path);

} // namespace norvalle::ReplaceableFile
