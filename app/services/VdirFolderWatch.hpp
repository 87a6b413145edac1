#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace norvalle {

// The folders of vdir calendars watched through inotify on a thread of its own: one watch
// per folder (each root and each calendar folder), none per file. Each event names the
// entry of its folder that changed, so a file made, written in place (whether or not its
// writer closes it), renamed in or out, removed or changed in its permissions is told by
// its path. A folder that appears in a watched root is watched as soon as the root tells
// of it. A folder that cannot be watched (the user's watch limit reached, a file system
// that refuses, permissions) is named in the answer to each request and tells of nothing.
// No file is examined on the caller's thread: watches are added and removed on the
// watch's own.
class VdirFolderWatch {
public:
    // inotify_add_watch, or a stand-in that fails as the system can.
    using AddWatch = std::function<int(int descriptor, const char* path, std::uint32_t mask)>;
    // The folders that could not be watched, each with the errno it got.
    using Unwatchable = std::map<QString, int>;

    // What to watch.
    struct Folders {
        std::vector<QString> roots;
        std::vector<QString> calendars;
        // Whether a folder watched (or found unwatchable) for the first time is told as
        // changed: it may have changed while nothing watched it.
        bool tellNew = true;
    };

    // Called on the watch's thread, in the order the events came.
    struct Reports {
        // Paths that changed: entries of a watched folder (folder/name), or a watched folder
        // itself; each once in a batch.
        std::function<void(std::vector<QString> paths)> changed;
        // The system dropped events: anything may have changed.
        std::function<void()> overflowed;
    };

    // How long the watch's end waits for its thread: a thread stuck in a call to a file
    // system that stalls is left to end alone.
    static constexpr std::chrono::milliseconds patience{100};

    // Without `addWatch`, watches are added with inotify_add_watch.
    explicit VdirFolderWatch(Reports reports, AddWatch addWatch = {});
    // Wakes the thread and waits at most `patience` for it.
    ~VdirFolderWatch();
    VdirFolderWatch(const VdirFolderWatch&) = delete;
    VdirFolderWatch& operator=(const VdirFolderWatch&) = delete;

    // Watches these folders, and the folders that appear in these roots until the next
    // request, and no others; answers with those it could not watch: on the watch's
    // thread, after the previous requests, or at once where the system gives no inotify
    // (every folder is then unwatchable).
    void watchOnly(Folders folders, std::function<void(Unwatchable)> watched);

private:
    struct Shared;
    class Watches;
    static void run(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

} // namespace norvalle
