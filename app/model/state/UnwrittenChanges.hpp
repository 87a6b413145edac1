#pragma once

// Whether the book holds every change the user made, told on the window's thread, and
// the retry that writes what it lacks once the cause is gone.

#include "app/clock/Clock.hpp"
#include "app/model/state/StateOwner.hpp"
#include "app/storage/BookFault.hpp"
#include "app/storage/StateStore.hpp"

#include <QObject>
#include <chrono>
#include <functional>
#include <optional>

namespace norvalle {

// Follows the book's reports of unwritten changes (BookDatabase::Unwritten), which
// come from the book's worker, on the thread that makes it. While the book lacks
// changes it hands the book the owner's whole state every `retryDelay`, so that they
// are written within a few seconds of the disk or the folder taking writes again,
// with no user action; the first write that lands ends it.
class UnwrittenChanges {
public:
    static constexpr std::chrono::seconds retryDelay{3};

    // `told` runs after every report that reached this thread.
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

private:
    // `fault` is that of `unwritten.failure`, none when there is none.
    void take(const BookDatabase::Unwritten& unwritten, const std::optional<BookFault>& fault);
    void retry();

    StateStore& store_;
    const StateOwner& owner_;
    Clock& clock_;
    std::filesystem::path folder_;
    std::function<void()> told_;
    std::optional<BookFault> fault_;
    LineKeys keys_;
    Timer retry_;
    // On this thread: the book's reports are posted to it.
    QObject receiver_;
};

} // namespace norvalle
