// Listing an account folder's calendars, kept from its last whole listing.
#include "app/services/VdirRootCalendars.hpp"

#include <QFileInfo>
#include <algorithm>

namespace norvalle {

StoreCalendar vdirCalendar(const QString& folder, const QString& root) {
    StoreCalendar calendar;
    calendar.id = folder.toStdString();
    calendar.title = VdirFolders::title(folder);
    calendar.color = VdirFolders::firstLine(folder + "/color");
    calendar.allowsModifications = VdirFolders::writable(folder);
    calendar.sourceId = root.toStdString();
    return calendar;
}

std::vector<StoreCalendar> VdirRootCalendars::of(const QString& root,
                                                 std::optional<std::string>& cutShort) {
    cutShort.reset();
    std::vector<StoreCalendar> found;
    // A configured root that is gone holds no calendars; one that is there must list.
    if (!QFileInfo::exists(root)) {
        const std::lock_guard lock(mutex_);
        cutShort_.erase(root);
        return found;
    }
    std::vector<QString> folders;
    try {
        folders = list_(root);
    } catch (const FolderReadCutShort& error) {
        cutShort = error.what();
        for (const std::string& path : error.read)
            folders.push_back(QString::fromStdString(path));
    }
    for (const QString& folder : folders)
        found.push_back(vdirCalendar(folder, root));
    const std::lock_guard lock(mutex_);
    if (!cutShort) {
        cutShort_.erase(root);
        whole_.insert_or_assign(root, found);
        return found;
    }
    cutShort_.insert(root);
    // The calendars past the failure are not known gone: those listed before stand.
    for (const StoreCalendar& kept : whole_[root])
        if (std::none_of(found.begin(), found.end(),
                         [&](const StoreCalendar& read) { return read.id == kept.id; }) &&
            QFileInfo(QString::fromStdString(kept.id)).isDir())
            found.push_back(vdirCalendar(QString::fromStdString(kept.id), root));
    std::sort(found.begin(), found.end(),
              [](const StoreCalendar& a, const StoreCalendar& b) { return a.id < b.id; });
    return found;
}

bool VdirRootCalendars::anyCutShort() const {
    const std::lock_guard lock(mutex_);
    return !cutShort_.empty();
}

} // namespace norvalle
