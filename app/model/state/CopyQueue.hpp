#pragma once

#include "app/model/state/DeviceEntryStage.hpp"
#include "app/model/state/StoredCopyQueue.hpp"
#include "core/bookings/CopyPassRecords.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

// Own events waiting for their copy in a system calendar: own-event identifier to the
// calendar to write it into and the UID of the copy. The queue is kept in the book, as
// device entries (see StoredCopyQueue), from the moment an event is queued until the copy
// pass that was handed it has stored its links: an entry is staged as it is queued, so
// that the commit of the change that makes its event writes both in one transaction, and
// the pass writes a copy only once the book holds it. A stop at any point (a crash, a
// kill) then loses no copy and writes none for a change the book never took: the next
// start hands the stored entries to its first pass, which writes each under the UID it
// was queued with, over the file a write before the stop may have left.
class CopyQueue {
public:
    explicit CopyQueue(DeviceEntryStage& stage) : stage_(stage) {}

    // Takes the entries stored, in place of any held. An entry whose event already has a
    // copy link without a watch day was written and linked before the stop: it is let go,
    // so that a copy the user removed since is left removed (the pass follows the link).
    void adopt(const std::map<std::string, QueuedCopy>& stored, const CopyPass::Links& links);

    // The waiting entries' calendars.
    const std::map<std::string, std::string>& waiting() const { return waitingCalendars_; }
    const std::map<std::string, QueuedCopy>& waitingCopies() const { return waiting_; }
    // The entries a pass has taken and not settled yet.
    const std::map<std::string, QueuedCopy>& takenCopies() const { return taken_; }
    // Whether the event's copy is not written yet: it waits, or a pass has taken it and
    // not settled it.
    bool holds(const std::string& eventId) const {
        return waiting_.contains(eventId) || taken_.contains(eventId);
    }
    // Queues the events for a copy in `calendarId` and stages their entries. An event
    // queued already keeps the UID it was given.
    void add(const std::vector<std::string>& eventIds, const std::string& calendarId);
    // Hands the waiting entries over and empties the queue; they stay stored until
    // settle.
    std::map<std::string, QueuedCopy> take();
    // The entries taken are written or given up, but those of `kept`, which the
    // calendars could not take yet: they wait again for the next pass.
    void settle(const std::set<std::string>& kept = {});
    // Queues each waiting entry whose calendar is one of `from` for `to` instead, under its
    // UID; gives the events moved.
    std::vector<std::string> moveCalendars(const std::set<std::string>& from,
                                           const std::string& to);
    // Forgets every entry, stored or waiting.
    void clear();
    // How many events wait, or are taken by a pass not settled yet.
    std::size_t size() const;
    // Nothing waits, and no pass holds an entry it has not settled.
    bool isEmpty() const { return waiting_.empty() && taken_.empty(); }

private:
    void wait(const std::string& eventId, QueuedCopy entry);
    void store(const std::string& eventId, const QueuedCopy& entry);
    void unstore(const std::string& eventId);

    DeviceEntryStage& stage_;
    std::map<std::string, QueuedCopy> waiting_;
    std::map<std::string, std::string> waitingCalendars_;
    std::map<std::string, QueuedCopy> taken_;
};

} // namespace norvalle
