// The zone file watch. A rename over the file ends the watch on the old file, so the
// file is watched again at each notice.
#include "app/clock/LocalTimeFileWatch.hpp"

#include <QFileInfo>

namespace norvalle {

LocalTimeFileWatch::LocalTimeFileWatch(QString path, std::function<void()> changed)
    : path_(std::move(path)), changed_(std::move(changed)) {
    watcher_.addPath(QFileInfo(path_).absolutePath());
    watchFile();
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { seen(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { seen(); });
}

bool LocalTimeFileWatch::watchesFile() const {
    return watcher_.files().contains(path_);
}

void LocalTimeFileWatch::seen() {
    watchFile();
    changed_();
}

void LocalTimeFileWatch::watchFile() {
    // A replaced file keeps its path but is another file: the old watch is dropped
    // first, since the watcher still lists the path while it watches the old one.
    if (watchesFile())
        watcher_.removePath(path_);
    if (QFileInfo::exists(path_))
        watcher_.addPath(path_);
}

} // namespace norvalle
