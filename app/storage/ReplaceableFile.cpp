/*
 * Looks with stat, so that a link is judged by its target and one leading nowhere counts as
 * nothing; an error other than ENOENT refuses, the target being unknown.
 */
#include "app/storage/ReplaceableFile.hpp"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace norvalle::ReplaceableFile {

std::optional<std::string> refusal(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISREG(info.st_mode) ? std::nullopt
                                     : std::optional<std::string>("it is not a regular file");
    if (errno == ENOENT)
        return std::nullopt;
    return std::string("it cannot be examined (") + std::strerror(errno) + ")";
}

} // namespace norvalle::ReplaceableFile
