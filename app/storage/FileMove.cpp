#include "app/storage/FileMove.hpp"

#include <cstdio>
#include <fcntl.h>

namespace norvalle {

bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

} // namespace norvalle
