// Finding the errno of a folder's failing writes by making one.
#include "app/storage/FolderWriteProbe.hpp"

#include <string>

namespace norvalle {

int folderWriteErrno(const std::filesystem::path& folder, const CheckedFileWrite::Calls& calls) {
    // As many bytes as a few pages of the book: a quota or a disk with a page left still
    // fails it, as the book's write did.
    const std::string bytes(64 * 1024, '\0');
    const auto probe = folder / ".norvalle-write-probe";
    auto failure = CheckedFileWrite::write(probe, bytes, {.userOnly = true}, calls);
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return failure ? failure->systemErrno : 0;
}

} // namespace norvalle
