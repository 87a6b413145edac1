#pragma once

// The calendar-copy pass of the model: when it runs and over which own events, how its
// links and uids are kept, and the follow-ups it reports (a copy moved or deleted in
// the calendar, or back while its own event is gone), each an undoable change of the
// booked thing with its toast.

#include "app/model/calendar/CalendarContext.hpp"
#include "app/model/calendar/CopyLinkBookkeeping.hpp"
#include "app/model/calendar/LookProblems.hpp"
#include "app/model/calendar/PassOnLook.hpp"

#include <optional>
#include <vector>

namespace norvalle {

class CalendarCopies {
public:
    CalendarCopies(CalendarContext& context, LookProblems& problems)
        : context_(context), problems_(problems),
          looks_(
              context.calendar, [this] { return waitingQuestions(); },
              [this](const LiveLook& look) { runWaiting(look); }) {}

    // Runs the pass over the changed own events and the queued ones, or, with no set,
    // over every own event from yesterday on. Without granted access it only empties
    // the queue; an empty set with nothing queued runs nothing. The follow-ups are
    // carried out only while an undo manager is attached and neither undoing nor
    // redoing, then the followed events are passed once more; otherwise dropped. A pass
    // asked for while one runs returns at once.
    //
    // The copies are looked up in `look` when given (see askAll), a lookup it did not
    // ask deciding nothing. Else the pass asks the store's worker for one look and runs
    // when it answers (see PassOnLook), saying why it could not look where it could not;
    // the events of passes asked for meanwhile join it.
    void syncCopies(const std::optional<EventIdSet>& changedIds, const LiveLook* look = nullptr);
    // Asks in `look` what a pass over every own event from yesterday on looks up.
    void askAll(LiveLook& look) const;

    bool isSyncingCopies() const { return isSyncingCopies_; }

private:
    // What the pass over these events looks up now.
    LiveLook questions(const std::optional<EventIdSet>& changedIds) const;
    LiveLook waitingQuestions() const;
    void runWaiting(const LiveLook& look);
    std::vector<CopyPass::Follow> runCopyPass(const std::optional<EventIdSet>& changedIds,
                                              const LiveLook& look);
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
    // The events of the pass that waits for its look: every own event when none.
    std::optional<std::optional<EventIdSet>> waiting_;
    PassOnLook looks_;
};

} // namespace norvalle
