/*
 * Writes a rescue file on a detached thread and lets the owner ask for the outcome within a time
 * limit or discard the file. Thread and owner meet only in a shared state under one mutex, which
 * the thread keeps alive after the owner is gone.
 */
#include "app/storage/RescueWriter.hpp"

#include "app/storage/CheckedFileWrite.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace norvalle {

struct RescueWriter::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    // None until the thread has finished trying; set with an empty `file` when no place took the
    // changes.
    std::optional<RescueFile::Kept> kept;
    bool discarded = false;
};

namespace {

RescuedChanges rescuedChangesOf(const RescueWriter::Changes& changes) {
    RescuedChanges rescued;
    rescued.book = changes.book.string();
    rescued.writtenAt = changes.writtenAt;
    rescued.device = changes.device;
    rescued.lines =
        changes.keys ? rescuedLines(changes.state, *changes.keys) : rescuedLines(changes.state);
    return rescued;
}

} // namespace

RescueWriter::RescueWriter(std::vector<std::filesystem::path> places, Changes changes)
    : shared_(std::make_shared<Shared>()) {
    // Detached: a place that hangs too must not hold whoever waits for the outcome.
    std::thread([shared = shared_, places = std::move(places), changes = std::move(changes)] {
        RescueFile::Kept kept;
        // An exception leaving the thread's function would end the program; here it becomes a
        // refusal that `outcome` can hand on.
        try {
            kept = RescueFile::write(places, rescuedChangesOf(changes));
        } catch (const std::exception& failure) {
            kept.refusals.push_back(std::string("the changes do not encode: ") + failure.what());
        }
        std::unique_lock lock(shared->mutex);
        shared->kept = kept;
        // A discard that came before the write ended found no file to remove, so the removal falls
        // to this thread. The lock is released for it, as the disk may be slow.
        if (shared->discarded && !kept.file.empty()) {
            lock.unlock();
            CheckedFileWrite::removeFile(kept.file);
            lock.lock();
        }
        shared->changed.notify_all();
    }).detach();
}

RescueWriter::~RescueWriter() = default;

std::optional<RescueFile::Kept> RescueWriter::outcome(std::chrono::milliseconds bound) const {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait_for(lock, bound, [this] { return shared_->kept.has_value(); });
    return shared_->kept;
}

void RescueWriter::discard() {
    std::unique_lock lock(shared_->mutex);
    // Only the first call gets past this; with no outcome yet, the flag alone tells the writing
    // thread to remove its file.
    if (std::exchange(shared_->discarded, true) || !shared_->kept || shared_->kept->file.empty())
        return;
    // Written already: removed on a thread of its own, the folder being another disk's.
    std::thread([file = shared_->kept->file] { CheckedFileWrite::removeFile(file); }).detach();
}

} // namespace norvalle
