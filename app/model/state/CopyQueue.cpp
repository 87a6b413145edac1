// The queue of own events waiting for their calendar copy, kept in the book.
#include "app/model/state/CopyQueue.hpp"

#include "app/services/NewUuid.hpp"

namespace norvalle {

void CopyQueue::adopt(const std::map<std::string, QueuedCopy>& stored,
                      const CopyPass::Links& links) {
    waiting_.clear();
    waitingCalendars_.clear();
    taken_.clear();
    for (const auto& [eventId, entry] : stored) {
        // An entry waits again when its event has no link or a link marked gone; any other link
        // means the copy was already made.
        auto link = links.find(eventId);
        if (link == links.end() || link->second.gone)
            wait(eventId, entry);
        else
            unstore(eventId); // as the pass that linked it would have
    }
}

void CopyQueue::wait(const std::string& eventId, QueuedCopy entry) {
    // The calendar is read before the entry is moved away. waitingCalendars_ mirrors waiting_, so
    // the two must change together.
    waitingCalendars_.insert_or_assign(eventId, entry.calendarId);
    waiting_.insert_or_assign(eventId, std::move(entry));
}

void CopyQueue::store(const std::string& eventId, const QueuedCopy& entry) {
    stage_.set(StoredCopyQueue::entryKey(eventId), StoredCopyQueue::encode(entry));
}

void CopyQueue::unstore(const std::string& eventId) {
    stage_.remove(StoredCopyQueue::entryKey(eventId));
}

void CopyQueue::add(const std::vector<std::string>& eventIds, const std::string& calendarId) {
    for (const std::string& id : eventIds) {
        std::string uid;
        // An event queued again keeps its UID, even while a pass holds it. If e1 was taken with
        // UID u1 and is added for another calendar, the new entry has that calendar and still u1,
        // so no second UID arises for the same event.
        if (auto queued = waiting_.find(id); queued != waiting_.end())
            uid = queued->second.uid;
        else if (auto taken = taken_.find(id); taken != taken_.end())
            uid = taken->second.uid;
        else
            uid = newUuid();
        QueuedCopy entry{calendarId, std::move(uid)};
        // Stored first, because wait moves the entry away.
        store(id, entry);
        wait(id, std::move(entry));
    }
}

std::map<std::string, QueuedCopy> CopyQueue::take() {
    // Added to what an unsettled earlier pass took, with the newer entry winning for the same
    // event. Nothing is staged here, so the stored entries outlive the hand-over.
    for (const auto& [eventId, entry] : waiting_)
        taken_.insert_or_assign(eventId, entry);
    waitingCalendars_.clear();
    return std::exchange(waiting_, {});
}

void CopyQueue::settle(const std::set<std::string>& kept) {
    // An entry queued again meanwhile waits as it was queued.
    for (auto& [eventId, entry] : std::exchange(taken_, {})) {
        // The stored entry under this key is now the newer one, so unstoring it would lose the
        // later request, and waiting with the old entry would overwrite it.
        if (waiting_.contains(eventId))
            continue;
        // A kept entry needs no new store: it has stayed stored since it was queued.
        if (kept.contains(eventId))
            wait(eventId, std::move(entry));
        else
            unstore(eventId);
    }
}

std::vector<std::string> CopyQueue::moveCalendars(const std::set<std::string>& from,
                                                  const std::string& to) {
    std::vector<std::string> moved;
    for (auto& [eventId, entry] : waiting_) {
        // Entries already bound for the target are left alone, so they are neither staged again
        // nor reported as moved. Entries a pass has taken keep their calendar.
        if (!from.contains(entry.calendarId) || entry.calendarId == to)
            continue;
        entry.calendarId = to;
        waitingCalendars_.insert_or_assign(eventId, to);
        store(eventId, entry);
        moved.push_back(eventId);
    }
    return moved;
}

std::size_t CopyQueue::size() const {
    std::size_t count = waiting_.size();
    // An event both waiting and taken counts once: a and b waiting with b and c taken gives 3.
    for (const auto& [eventId, entry] : taken_)
        count += waiting_.contains(eventId) ? 0 : 1;
    return count;
}

void CopyQueue::clear() {
    // Taken entries are still stored, so they must be unstored too, or the next start would adopt
    // them again.
    for (const auto* entries : {&waiting_, &taken_})
        for (const auto& [eventId, entry] : *entries)
            unstore(eventId);
    waiting_.clear();
    waitingCalendars_.clear();
    taken_.clear();
}

} // namespace norvalle
