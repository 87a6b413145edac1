#pragma once

// The calendar-copy pass of the model: when it runs and over which own events, how its
// links and uids are kept, and the follow-ups it reports (a copy moved or deleted in
// the calendar, or back while its own event is gone), each an undoable change of the
// booked thing with its toast.

#include "app/model/calendar/CalendarContext.hpp"
#include "app/model/calendar/CopyLinkBookkeeping.hpp"

#include <optional>
#include <vector>

namespace norvalle {

class CalendarCopies {
public:
    explicit CalendarCopies(CalendarContext& context) : context_(context) {}

    // Runs the pass over the changed own events and the queued ones, or, with no set,
    // over every own event from yesterday on. Without granted access it only empties
    // the queue; an empty set with nothing queued runs nothing. The follow-ups are
    // carried out only while an undo manager is attached and neither undoing nor
    // redoing, then the followed events are passed once more; otherwise dropped. A pass
    // asked for while one runs returns at once.
    void syncCopies(const std::optional<EventIdSet>& changedIds);

    bool isSyncingCopies() const { return isSyncingCopies_; }

private:
    std::vector<CopyPass::Follow> runCopyPass(const std::optional<EventIdSet>& changedIds);
    std::vector<CopyPass::Base> candidates(const std::map<std::string, std::string>& pending,
                                           const std::optional<EventIdSet>& changedIds,
                                           CalendarDate yesterday) const;
    void storeLinks(const CopyPass::Links& handed, const CopyPass::Links& reported);
    void applyCopyFollow(const CopyPass::Follow& follow);
    void forgetCopyLink(const std::string& eventId);

    CalendarContext& context_;
    bool isSyncingCopies_ = false;
};

} // namespace norvalle
