// The queue of own events waiting for their calendar copy, kept in the user defaults.
#include "app/model/state/CopyQueue.hpp"

#include "app/services/NewUuid.hpp"

namespace norvalle {

CopyQueue::CopyQueue(UserDefaults& defaults, const CopyPass::Links& links) : defaults_(defaults) {
    bool linked = false;
    for (auto& [eventId, entry] : StoredCopyQueue::read(defaults)) {
        auto link = links.find(eventId);
        if (link == links.end() || link->second.gone)
            wait(eventId, std::move(entry));
        else
            linked = true;
    }
    // Let go on disk too, as the pass that linked them would have.
    if (linked)
        save();
}

void CopyQueue::wait(const std::string& eventId, QueuedCopy entry) {
    waitingCalendars_.insert_or_assign(eventId, entry.calendarId);
    waiting_.insert_or_assign(eventId, std::move(entry));
}

void CopyQueue::add(const std::vector<std::string>& eventIds, const std::string& calendarId) {
    if (eventIds.empty())
        return;
    for (const std::string& id : eventIds) {
        std::string uid;
        if (auto queued = waiting_.find(id); queued != waiting_.end())
            uid = queued->second.uid;
        else if (auto taken = taken_.find(id); taken != taken_.end())
            uid = taken->second.uid;
        else
            uid = newUuid();
        wait(id, {calendarId, std::move(uid)});
    }
    save();
}

std::map<std::string, QueuedCopy> CopyQueue::take() {
    for (const auto& [eventId, entry] : waiting_)
        taken_.insert_or_assign(eventId, entry);
    waitingCalendars_.clear();
    return std::exchange(waiting_, {});
}

void CopyQueue::settle(const std::set<std::string>& kept) {
    if (taken_.empty())
        return;
    // An entry queued again meanwhile waits as it was queued.
    for (auto& [eventId, entry] : std::exchange(taken_, {}))
        if (kept.contains(eventId) && !waiting_.contains(eventId))
            wait(eventId, std::move(entry));
    save();
}

void CopyQueue::clear() {
    waiting_.clear();
    waitingCalendars_.clear();
    taken_.clear();
    save();
}

void CopyQueue::save() {
    std::map<std::string, QueuedCopy> stored = taken_;
    for (const auto& [eventId, entry] : waiting_)
        stored.insert_or_assign(eventId, entry);
    StoredCopyQueue::write(defaults_, stored);
}

} // namespace norvalle
