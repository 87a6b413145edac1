#include "app/services/EventFolderScan.hpp"

#include "app/services/CalendarStore.hpp"

#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <memory>

namespace norvalle {

namespace {

struct CloseFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

} // namespace

EventFolderScan scanEventFolder(const QString& folder) {
    std::unique_ptr<DIR, CloseFolder> entries(::opendir(QFile::encodeName(folder).constData()));
    if (!entries)
        throw CalendarStoreError("the folder " + folder.toStdString() + " cannot be listed");
    EventFolderScan found;
    const int at = ::dirfd(entries.get());
    while (const dirent* entry = ::readdir(entries.get())) {
        const QString name = QString::fromUtf8(entry->d_name);
        if (name.startsWith('.') || !name.endsWith(QStringLiteral(".ics")))
            continue;
        bool isFolder = false;
        auto version = EventFileVersion::ofEntry(at, entry->d_name, isFolder);
        if (!isFolder)
            found.emplace_back(name, version);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return found;
}

} // namespace norvalle
