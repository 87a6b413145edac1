#pragma once

// The calendar-copy pass of the model: when it runs and over which own events, how its
// links and uids are kept, and the follow-ups it reports (a copy moved or deleted in
// the calendar, or back while its own event is gone), each an undoable change of the
// booked thing with its toast.

#include "app/model/calendar/CalendarContext.hpp"
#include "app/model/calendar/CopyLinkBookkeeping.hpp"
#include "app/model/calendar/LookProblems.hpp"

#include <optional>
#include <vector>

namespace norvalle {

class CalendarCopies {
public:
    CalendarCopies(CalendarContext& context, LookProblems& problems)
        : context_(context), problems_(problems) {}

    // Runs the pass over the changed own events and the queued ones, or, with no set,
    // over every own event from yesterday on. Without granted access it only empties
    // the queue; an empty set with nothing queued runs nothing. The follow-ups are
    // carried out only while an undo manager is attached and neither undoing nor
    // redoing, then the followed events are passed once more; otherwise dropped. A pass
    // asked for while one runs returns at once.
    //
    // The copies are looked up in `look` when given (see askAll), a lookup it did not
    // ask deciding nothing; else the pass looks at the store once, on this thread, and
    // says why it could not look where it could not.
    void syncCopies(const std::optional<EventIdSet>& changedIds, const LiveLook* look = nullptr);
    // Asks in `look` what a pass over every own event from yesterday on looks up.
    void askAll(LiveLook& look) const;

    bool isSyncingCopies() const { return isSyncingCopies_; }

private:
    std::vector<CopyPass::Follow> runCopyPass(const std::optional<EventIdSet>& changedIds,
                                              const LiveLook* look);
    // What a pass over these inputs looks up.
    LiveLook asked(const std::vector<CopyPass::Base>& bases, const CopyPass::Links& handed,
                   const std::map<std::string, std::string>& pending) const;
    std::vector<CopyPass::Base> candidates(const std::map<std::string, std::string>& pending,
                                           const std::optional<EventIdSet>& changedIds,
                                           CalendarDate yesterday) const;
    void storeLinks(const CopyPass::Links& handed, const CopyPass::Links& reported);
    void applyCopyFollow(const CopyPass::Follow& follow);
    void forgetCopyLink(const std::string& eventId);

    CalendarContext& context_;
    LookProblems& problems_;
    bool isSyncingCopies_ = false;
};

} // namespace norvalle
