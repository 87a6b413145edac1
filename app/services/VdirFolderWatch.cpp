#include "app/services/VdirFolderWatch.hpp"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace norvalle {

namespace {

// What a folder tells of: its entries made, written (also by a writer that keeps the
// file open), closed after writing, moved in or out, removed or changed in their
// permissions; and the folder itself changed, removed or moved.
constexpr std::uint32_t folderEvents = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                       IN_MOVED_TO | IN_DELETE | IN_ATTRIB | IN_DELETE_SELF |
                                       IN_MOVE_SELF | IN_ONLYDIR;

// Room for many events a read: a sync rewriting thousands of files makes them in bursts.
constexpr std::size_t eventBufferSize = 64 * 1024;
// Reads told as one batch at most, so that events that never stop are still told.
constexpr int maximumReadsABatch = 16;

// A folder made or moved into a root that is a calendar as VdirFolders lists them.
bool isCalendarAppearing(const inotify_event& event) {
    return (event.mask & IN_ISDIR) && (event.mask & (IN_CREATE | IN_MOVED_TO)) && event.len > 0 &&
           event.name[0] != '.';
}

} // namespace

struct VdirFolderWatch::Shared {
    struct Request {
        Folders folders;
        std::function<void(Unwatchable)> watched;
    };

    Reports reports;
    AddWatch addWatch;
    int inotify = -1;
    // Why there is no inotify (or no way to wake its thread): every folder is unwatchable.
    int unavailable = 0;
    int wake = -1;
    std::atomic<bool> stopping = false;

    std::mutex mutex;
    std::deque<Request> requests;
    bool ended = false;
    std::condition_variable endedChanged;

    ~Shared() {
        if (inotify >= 0)
            ::close(inotify);
        if (wake >= 0)
            ::close(wake);
    }
};

// The watches of one inotify descriptor, used by the watch's thread alone.
class VdirFolderWatch::Watches {
public:
    explicit Watches(Shared& shared) : shared_(shared) {}

    // Applies one request; the folders that could not be watched.
    Unwatchable watchOnly(const Folders& folders) {
        std::set<QString> wanted(folders.calendars.begin(), folders.calendars.end());
        wanted.insert(folders.roots.begin(), folders.roots.end());
        roots_ = std::set<QString>(folders.roots.begin(), folders.roots.end());
        for (auto at = byPath_.begin(); at != byPath_.end();)
            if (wanted.contains(at->first))
                ++at;
            else
                at = forget(at);
        Unwatchable unwatchable;
        std::vector<QString> told;
        for (const auto& folder : wanted) {
            if (shared_.stopping)
                break;
            if (byPath_.contains(folder))
                continue;
            const bool failedBefore = unwatchable_.contains(folder);
            const int error = add(folder);
            if (error != 0)
                unwatchable[folder] = error;
            if (folders.tellNew && !(failedBefore && error != 0))
                told.push_back(folder);
        }
        unwatchable_ = unwatchable;
        if (!told.empty())
            shared_.reports.changed(std::move(told));
        return unwatchable;
    }

    // Reads the events waiting and tells of them, in one batch.
    void readEvents() {
        alignas(inotify_event) char buffer[eventBufferSize];
        std::vector<QString> changed;
        bool overflowed = false;
        for (int reads = 0; reads < maximumReadsABatch; ++reads) {
            const auto length = ::read(shared_.inotify, buffer, sizeof buffer);
            if (length <= 0)
                break;
            for (const char* at = buffer; at < buffer + length;) {
                const auto& event = *reinterpret_cast<const inotify_event*>(at);
                at += sizeof(inotify_event) + event.len;
                if (event.mask & IN_Q_OVERFLOW)
                    overflowed = true;
                else
                    take(event, changed);
            }
        }
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        if (!changed.empty())
            shared_.reports.changed(std::move(changed));
        if (overflowed)
            shared_.reports.overflowed();
    }

private:
    // Watches `folder`; 0, or the errno of the failure.
    int add(const QString& folder) {
        const int descriptor =
            shared_.addWatch(shared_.inotify, QFile::encodeName(folder).constData(), folderEvents);
        if (descriptor < 0)
            return errno;
        // One folder reached by two paths (a link, or a folder moved and seen under its
        // new name before its move is read) has one watch, which tells of both.
        auto& paths = byDescriptor_[descriptor];
        if (std::find(paths.begin(), paths.end(), folder) == paths.end())
            paths.push_back(folder);
        byPath_[folder] = descriptor;
        return 0;
    }

    std::map<QString, int>::iterator forget(std::map<QString, int>::iterator watched) {
        const int descriptor = watched->second;
        auto& paths = byDescriptor_[descriptor];
        std::erase(paths, watched->first);
        if (paths.empty()) {
            byDescriptor_.erase(descriptor);
            ::inotify_rm_watch(shared_.inotify, descriptor);
        }
        return byPath_.erase(watched);
    }

    void take(const inotify_event& event, std::vector<QString>& changed) {
        auto watch = byDescriptor_.find(event.wd);
        if (watch == byDescriptor_.end())
            return;
        const auto folders = watch->second;
        // The watch went with its folder (removed, or its file system unmounted).
        if (event.mask & IN_IGNORED) {
            for (const auto& folder : folders)
                byPath_.erase(folder);
            byDescriptor_.erase(watch);
        }
        for (const auto& folder : folders) {
            if (event.len == 0) {
                changed.push_back(folder);
                continue;
            }
            const QString path = folder + '/' + QFile::decodeName(event.name);
            // Watched before the change is told, so that what it holds from then on is
            // told too.
            if (roots_.contains(folder) && isCalendarAppearing(event) && !byPath_.contains(path))
                add(path);
            changed.push_back(path);
        }
    }

    Shared& shared_;
    std::set<QString> roots_;
    std::map<QString, int> byPath_;
    std::map<int, std::vector<QString>> byDescriptor_;
    Unwatchable unwatchable_;
};

VdirFolderWatch::VdirFolderWatch(Reports reports, AddWatch addWatch)
    : shared_(std::make_shared<Shared>()) {
    shared_->reports = std::move(reports);
    shared_->addWatch = addWatch ? std::move(addWatch) : AddWatch(::inotify_add_watch);
    shared_->inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (shared_->inotify < 0) {
        shared_->unavailable = errno;
        return;
    }
    shared_->wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (shared_->wake < 0) {
        shared_->unavailable = errno;
        return;
    }
    thread_ = std::thread(&VdirFolderWatch::run, shared_);
}

VdirFolderWatch::~VdirFolderWatch() {
    if (!thread_.joinable())
        return;
    shared_->stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(shared_->wake, &one, sizeof one);
    std::unique_lock lock(shared_->mutex);
    const bool ended =
        shared_->endedChanged.wait_for(lock, patience, [this] { return shared_->ended; });
    lock.unlock();
    if (ended)
        thread_.join();
    else
        thread_.detach();
}

void VdirFolderWatch::watchOnly(Folders folders, std::function<void(Unwatchable)> watched) {
    if (!thread_.joinable()) {
        Unwatchable unwatchable;
        for (const auto& folder : folders.roots)
            unwatchable[folder] = shared_->unavailable;
        for (const auto& folder : folders.calendars)
            unwatchable[folder] = shared_->unavailable;
        watched(std::move(unwatchable));
        return;
    }
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->requests.push_back({std::move(folders), std::move(watched)});
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(shared_->wake, &one, sizeof one);
}

void VdirFolderWatch::run(const std::shared_ptr<Shared>& shared) {
    Watches watches(*shared);
    pollfd waiting[] = {{shared->wake, POLLIN, 0}, {shared->inotify, POLLIN, 0}};
    while (!shared->stopping) {
        if (::poll(waiting, 2, -1) < 0)
            continue;
        std::uint64_t wakes = 0;
        if (waiting[0].revents) [[maybe_unused]]
            auto read = ::read(shared->wake, &wakes, sizeof wakes);
        std::deque<Shared::Request> requests;
        {
            const std::lock_guard lock(shared->mutex);
            requests.swap(shared->requests);
        }
        for (auto& request : requests) {
            if (shared->stopping)
                break;
            request.watched(watches.watchOnly(request.folders));
        }
        if (waiting[1].revents && !shared->stopping)
            watches.readEvents();
    }
    const std::lock_guard lock(shared->mutex);
    shared->ended = true;
    shared->endedChanged.notify_all();
}

} // namespace norvalle
