#pragma once

// Whether the book holds every change the user made, told on the window's thread, and
// the retry that writes what it lacks once the cause is gone.

#include "app/clock/Clock.hpp"
#include "app/model/state/StateOwner.hpp"
#include "app/storage/BookFault.hpp"
#include "app/storage/StateStore.hpp"

#include <QObject>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace norvalle {

// Follows the book's reports of unwritten changes (BookDatabase::Unwritten), which
// come from the book's worker, on the thread that makes it. While the book lacks
// changes it hands the book the owner's whole state every `retryDelay`, so that they
// are written within a few seconds of the disk or the folder taking writes again,
// with no user action; the first write that lands ends it.
//
// It also follows each write handed to the book: a marker queued behind it on the
// book's worker comes back once the worker has passed the write. A disk that stops
// answering (a network home whose server is gone) reports no failure: the worker waits
// in a system call for as long as the disk does. A write the worker has not passed
// within `answerBound` therefore counts as unanswered until the worker passes it.
class UnwrittenChanges {
public:
    static constexpr std::chrono::seconds retryDelay{3};
    // How long a write handed to the book may wait for the worker before the book's
    // disk counts as not answering.
    static constexpr std::chrono::seconds answerBound{1};

    // `told` runs after every report that reached this thread, and whenever the book's
    // disk stops or starts answering again.
    UnwrittenChanges(StateStore& store, const StateOwner& owner, Clock& clock,
                     std::filesystem::path folder, std::function<void()> told);
    ~UnwrittenChanges();
    UnwrittenChanges(const UnwrittenChanges&) = delete;
    UnwrittenChanges& operator=(const UnwrittenChanges&) = delete;

    // Why the book lacks changes, in the user's terms; none while it holds them all.
    const std::optional<BookFault>& fault() const { return fault_; }
    // The line keys the book is known to lack (maybe not all of them: a write that
    // failed before it compared names none).
    const LineKeys& keys() const { return keys_; }
    // Once the book at its path is no longer the one this copy wrote: the keys of the
    // changes kept aside for the next start, and the file that keeps them; none when
    // nothing could be kept.
    const LineKeys& keptKeys() const { return keptKeys_; }
    const std::optional<std::filesystem::path>& keptFile() const { return keptFile_; }

    // Follows the write just handed to the book (see above).
    void followWrite();
    // Whether a write handed to the book has waited longer than `answerBound` for the
    // worker, which has not passed it yet.
    bool isDiskSilent() const { return isDiskSilent_; }
    // Whether the book may lack changes the user made: a write failed or goes unanswered.
    bool lacksChanges() const { return fault_.has_value() || isDiskSilent_; }
    // The folder that holds the book.
    const std::filesystem::path& folder() const { return folder_; }

private:
    // A write followed, by its number, and when it counts as unanswered.
    struct FollowedWrite {
        std::uint64_t number;
        BootTime dueBy;
    };
    // The markers' way back to this thread; cut when this goes, so that a marker the
    // worker passes later is dropped.
    struct Relay {
        explicit Relay(QObject* to) : receiver(to) {}
        std::mutex mutex;
        QObject* receiver;
    };

    // `fault` is that of `unwritten.failure`, none when there is none.
    void take(const BookDatabase::Unwritten& unwritten, const std::optional<BookFault>& fault);
    void retry();
    // The worker has passed every write up to `number`.
    void passed(std::uint64_t number);
    // Waits for the oldest write followed, if any.
    void awaitOldest();
    void setDiskSilent(bool silent);

    StateStore& store_;
    const StateOwner& owner_;
    Clock& clock_;
    std::filesystem::path folder_;
    std::function<void()> told_;
    std::optional<BookFault> fault_;
    LineKeys keys_;
    LineKeys keptKeys_;
    std::optional<std::filesystem::path> keptFile_;
    Timer retry_;
    std::uint64_t followed_ = 0;
    std::deque<FollowedWrite> unpassed_;
    Timer answerWait_;
    bool isDiskSilent_ = false;
    // On this thread: the book's reports are posted to it.
    QObject receiver_;
    std::shared_ptr<Relay> relay_ = std::make_shared<Relay>(&receiver_);
};

} // namespace norvalle
