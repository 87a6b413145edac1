/*
 * Lists calendar folders and event files from disk and reads small text files in them. Both
 * listings share one directory walk, which returns a complete sorted list or throws, so a partial
 * list is not taken for a whole one. Titles rest on the first-line read, which itself goes through
 * the size-limited whole-file read. No state is kept between calls.
 */
#include "app/services/VdirFolders.hpp"

#include "app/services/CalendarStore.hpp"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>

namespace norvalle {

namespace {

// The paths of the folder's entries whose names do not start with a dot and that
// keep(name, isFolder) accepts, sorted.
template <class Keep> std::vector<QString> visibleEntries(const QString& folder, Keep keep) {
    std::vector<QString> paths;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.toStdString(), error);
    if (error)
        throw CalendarStoreError("the folder " + folder.toStdString() + " cannot be listed");
    // Stepped with an error code: a read that fails part-way is not the end of the folder.
    while (entries != std::filesystem::directory_iterator()) {
        auto name = QString::fromStdString(entries->path().filename().string());
        std::error_code kindError;
        // An entry whose kind cannot be learned counts as no folder: a dangling link named a.ics
        // is still listed among the event files.
        if (!name.startsWith('.') && keep(name, entries->is_directory(kindError)))
            paths.push_back(folder + "/" + name);
        entries.increment(error);
        if (error)
            break;
    }
    std::sort(paths.begin(), paths.end());
    // A failed increment also leaves the iterator at its end, so only the error code tells a cut
    // listing from a finished one.
    if (error) {
        std::vector<std::string> read;
        for (const QString& path : paths)
            read.push_back(path.toStdString());
        throw FolderReadCutShort("the folder " + folder.toStdString() +
                                     " could not be read whole: " + error.message(),
                                 std::move(read));
    }
    return paths;
}

} // namespace

namespace VdirFolders {

std::vector<QString> calendarFolders(const QString& root) {
    return visibleEntries(root, [](const QString&, bool isFolder) { return isFolder; });
}

std::vector<QString> eventFiles(const QString& folder) {
    return visibleEntries(folder, [](const QString& name, bool isFolder) {
        return !isFolder && name.endsWith(QStringLiteral(".ics"));
    });
}

WholeFile readWhole(const QString& path, std::uintmax_t maximumSize) {
    return WholeFile::read(std::filesystem::path(QFile::encodeName(path).toStdString()),
                           maximumSize);
}

std::string firstLine(const QString& path) {
    auto whole = readWhole(path, 64 * 1024);
    if (whole.outcome != WholeFile::Outcome::read)
        return {};
    const auto& text = whole.bytes;
    // Without a newline, find gives npos and substr takes the whole text; trimming turns
    // "Work\r\n" into "Work" and a blank line into an empty string.
    return QString::fromUtf8(text.substr(0, text.find('\n'))).trimmed().toStdString();
}

std::string title(const QString& folder) {
    auto named = firstLine(folder + "/displayname");
    return named.empty() ? QFileInfo(folder).fileName().toStdString() : named;
}

bool writable(const QString& folder) {
    QFileInfo info(folder);
    auto bits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Mode 0555 has none of the three bits, so it is refused even when isWritable is true.
    return info.isDir() && info.isWritable() && (info.permissions() & bits);
}

} // namespace VdirFolders

} // namespace norvalle
