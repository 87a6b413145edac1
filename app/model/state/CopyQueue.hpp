#pragma once

#include "app/model/state/StoredCopyQueue.hpp"
#include "core/bookings/CopyPassRecords.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

// Own events waiting for their copy in a system calendar: own-event identifier to the
// calendar to write it into and the UID of the copy. The queue is kept in the user
// defaults (see StoredCopyQueue) from the moment an event is queued until the copy pass
// that was handed it has stored its links, so that a stop in between (a crash, a kill)
// loses no copy: the next start hands the stored entries to its first pass, which
// writes each under the UID it was queued with, over the file a write before the stop
// may have left.
//
// Entries are queued, and their queue on disk, before the book's change that makes their
// events is committed: one whose event never reached the book finds no event, and the
// pass removes a copy it may have written.
class CopyQueue {
public:
    // Reads the stored entries. An entry whose event already has a copy link without a
    // watch day was written and linked before the stop: it is not queued again, so a
    // copy the user removed since is left removed (the pass follows the link instead).
    CopyQueue(UserDefaults& defaults, const CopyPass::Links& links);

    // The waiting entries' calendars.
    const std::map<std::string, std::string>& waiting() const { return waitingCalendars_; }
    const std::map<std::string, QueuedCopy>& waitingCopies() const { return waiting_; }
    // Queues the events for a copy in `calendarId` and stores the queue; returns at
    // once. The book waits for the defaults' file before it writes the events (see
    // BookDatabase::setBeforeWrites). An event queued already keeps the UID it was given.
    void add(const std::vector<std::string>& eventIds, const std::string& calendarId);
    // Hands the waiting entries over and empties the queue; they stay stored until
    // settle.
    std::map<std::string, QueuedCopy> take();
    // The entries taken are written or given up, but those of `kept`, which the
    // calendars could not take yet: they wait again for the next pass.
    void settle(const std::set<std::string>& kept = {});
    // Forgets every entry, stored or waiting.
    void clear();

private:
    void wait(const std::string& eventId, QueuedCopy entry);
    // Stores the taken and the waiting entries.
    void save();

    UserDefaults& defaults_;
    std::map<std::string, QueuedCopy> waiting_;
    std::map<std::string, std::string> waitingCalendars_;
    std::map<std::string, QueuedCopy> taken_;
};

} // namespace norvalle
