#pragma once

#include "app/storage/UserDefaults.hpp"
#include "core/bookings/CopyPassRecords.hpp"

#include <map>
#include <string>
#include <vector>

namespace norvalle {

// Own events waiting for their copy in a system calendar: own-event identifier to the
// calendar to write it into. The queue is kept in the user defaults
// ("agenda.pendingCopies", a JSON object of texts) from the moment an event is queued
// until the copy pass that was handed it has stored its links, so that a stop in
// between (a crash, a kill) loses no copy: the next start hands the stored entries to
// its first pass.
//
// Entries are queued, and their queue on disk, before the book's change that makes
// their events is committed: one whose event never reached the book finds no event and
// is let go by the pass.
class CopyQueue {
public:
    // Reads the stored entries. An entry whose event already has a copy link without a
    // watch day was written and linked before the stop: it is not queued again, so a
    // copy the user removed since is left removed (the pass follows the link instead).
    // A stored value that is not an object of texts is skipped with a diagnostic line.
    CopyQueue(UserDefaults& defaults, const CopyPass::Links& links);

    const std::map<std::string, std::string>& waiting() const { return waiting_; }
    // Queues the events for a copy in `calendarId` and stores the queue; returns once it
    // is on disk, so that the book may be handed their events next.
    void add(const std::vector<std::string>& eventIds, const std::string& calendarId);
    // Hands the waiting entries over and empties the queue; they stay stored until
    // settle.
    std::map<std::string, std::string> take();
    // The entries taken last are written or given up: they leave the stored queue.
    void settle();
    // Forgets every entry, stored or waiting.
    void clear();

private:
    // Stores the taken and the waiting entries; removes the key when there are none.
    void save();

    UserDefaults& defaults_;
    std::map<std::string, std::string> waiting_;
    std::map<std::string, std::string> taken_;
};

} // namespace norvalle
