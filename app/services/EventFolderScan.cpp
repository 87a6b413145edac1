#include "app/services/EventFolderScan.hpp"

#include "core/base/ChunkedWork.hpp"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace norvalle {

namespace {

struct CloseFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// On a network home each file examined waits for the server: the entries are examined
// on several threads, as the files are read.
constexpr std::size_t leastEntriesPerThread = 64;

} // namespace

EventFolderScan scanEventFolder(const QString& folder, FolderEntryReader next) {
    std::unique_ptr<DIR, CloseFolder> entries(::opendir(QFile::encodeName(folder).constData()));
    if (!entries)
        throw CalendarStoreError("the folder " + folder.toStdString() + " cannot be listed");
    // Each entry's name as told and as shown, in the order of the shown names.
    std::vector<std::pair<QString, std::string>> names;
    for (;;) {
        // readdir tells its end from its failure only by errno.
        errno = 0;
        const dirent* entry = next(entries.get());
        if (!entry) {
            if (errno != 0)
                throw FolderReadCutShort(
                    "the folder " + folder.toStdString() +
                    " could not be read whole: " + std::generic_category().message(errno));
            break;
        }
        QString name = QString::fromUtf8(entry->d_name);
        if (!name.startsWith('.') && name.endsWith(QStringLiteral(".ics")))
            names.emplace_back(std::move(name), entry->d_name);
    }
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const int at = ::dirfd(entries.get());
    std::vector<std::optional<EventFileVersion>> versions(names.size());
    std::vector<char> isFolder(names.size(), false);
    ChunkedWork(names.size(), {}, leastEntriesPerThread)
        .run([&](std::size_t, std::size_t, std::size_t begin, std::size_t end) {
            for (auto index = begin; index < end; ++index) {
                bool folderEntry = false;
                versions[index] =
                    EventFileVersion::ofEntry(at, names[index].second.c_str(), folderEntry);
                isFolder[index] = folderEntry;
            }
        });
    EventFolderScan found;
    found.reserve(names.size());
    for (std::size_t index = 0; index < names.size(); ++index)
        if (!isFolder[index])
            found.emplace_back(std::move(names[index].first), versions[index]);
    return found;
}

} // namespace norvalle
