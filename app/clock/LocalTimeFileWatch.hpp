#pragma once

// A watch on the file that names the system time zone (/etc/localtime), as a source
// of zone notices: the file itself, rewritten in place, and its folder, where the file
// or its link is replaced by a rename.

#include <QFileSystemWatcher>
#include <QString>
#include <functional>

namespace norvalle {

// Lives on a thread with a Qt event loop.
class LocalTimeFileWatch {
public:
    // `changed` is called after every change seen; it may be called for changes of the
    // folder's other files too.
    LocalTimeFileWatch(QString path, std::function<void()> changed);
    LocalTimeFileWatch(const LocalTimeFileWatch&) = delete;
    LocalTimeFileWatch& operator=(const LocalTimeFileWatch&) = delete;

    // Whether the file itself is watched (it exists and the system took the watch).
    bool watchesFile() const;

private:
    void seen();
    // Watches the file again after a replacement dropped the watch.
    void watchFile();

    QString path_;
    std::function<void()> changed_;
    QFileSystemWatcher watcher_;
};

} // namespace norvalle
