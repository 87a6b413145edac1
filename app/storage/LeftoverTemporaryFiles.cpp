// Removing the hidden files that interrupted writes left in a folder.
#include "app/storage/LeftoverTemporaryFiles.hpp"

#include "app/storage/CheckedFileWrite.hpp"

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace norvalle::LeftoverTemporaryFiles {
namespace {

struct CloseFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

} // namespace

std::size_t remove(const std::filesystem::path& folder,
                   const std::function<bool(std::string_view name)>& isOwn) {
    std::unique_ptr<DIR, CloseFolder> entries(::opendir(folder.c_str()));
    if (!entries)
        return 0;
    const int at = ::dirfd(entries.get());
    const auto latest = std::time(nullptr) - std::chrono::seconds(age).count();
    std::size_t removed = 0;
    while (const dirent* entry = ::readdir(entries.get())) {
        auto written = CheckedFileWrite::writtenNameOf(entry->d_name);
        if (!written || !isOwn(*written))
            continue;
        struct stat info {};
        if (::fstatat(at, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_mtim.tv_sec > latest)
            continue;
        if (::unlinkat(at, entry->d_name, 0) == 0)
            ++removed;
    }
    return removed;
}

} // namespace norvalle::LeftoverTemporaryFiles
