#pragma once

// The calendar-copy pass of the model: when it runs and over which own events, how its
// links and uids are kept, and the follow-ups it reports (a copy moved or deleted in
// the calendar, or back while its own event is gone), each an undoable change of the
// booked thing with its toast.

#include "app/model/calendar/CalendarContext.hpp"
#include "app/model/calendar/CopyLinkBookkeeping.hpp"
#include "app/model/calendar/LookProblems.hpp"
#include "app/model/calendar/PassOnLook.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace norvalle {

class CalendarCopies {
public:
    CalendarCopies(CalendarContext& context, LookProblems& problems, PassGate& gate)
        : context_(context), problems_(problems),
          looks_(
              context.calendar, gate, [this] { return waitingQuestions(); },
              [this](const LiveLook& look, PassOnLook::Finished finished) {
                  runWaiting(look, std::move(finished));
              }) {}

    // Runs the pass over the changed own events and the queued ones, or, with no set,
    // over every own event from yesterday on, once the book holds every change handed to
    // it so far (a copy is written only for a change the book has committed) and the
    // store's worker has answered its one look (see PassOnLook), saying why it could not
    // look where it could not; the events of passes asked for meanwhile join it. Without
    // granted access nothing is written and the queue waits, said as calendars away; an
    // empty set with nothing queued runs nothing; one asked for while the follow-ups of a
    // pass are carried out is dropped (the pass passes the followed events once more).
    //
    // The pass decides and writes the copies on the store's worker where it can, a
    // lookup its look did not ask deciding nothing; then, on this thread, stores the
    // links of the copies written, settles the queue and records the copies' uids, all
    // in one transaction of the book. A queued copy the calendars could not take (a write
    // that failed, a calendar that could not be looked at or is gone) stays queued and is
    // said; one whose event the book no longer holds has the copy a write before a stop
    // may have left removed. While a write failed, or anything stays queued, the window is
    // told why and every own event is passed again every `retryDelay`, so that moves and
    // removals that failed are made again too. The
    // follow-ups are carried out only while an undo manager is attached and neither
    // undoing nor redoing, as the pass is asked for and as it ends (one asked for by an
    // undo carries out none), then the followed events are passed once more; otherwise
    // dropped.
    void syncCopies(const std::optional<EventIdSet>& changedIds);
    // The pass over every own event from yesterday on, on `look` (see askAll); `done`
    // runs on this thread once it has ended, never after this is gone.
    void syncAll(const LiveLook& look, std::function<void()> done);
    // Asks in `look` what a pass over every own event from yesterday on looks up.
    void askAll(LiveLook& look) const;

    // A pass's writes are with the store, or its follow-ups are being carried out.
    bool isSyncingCopies() const { return isSyncingCopies_ || isWriting_; }
    // Whether a pass asked for, waiting or under way, passes this own event: what it is to
    // write of its copy is not written yet.
    bool passesAhead(const std::string& eventId) const;

    // Lets the moves and removals of copies that wait go (see letGoCopyChanges), so that
    // no pass makes them, also a pass under way that took the links before; their events.
    std::vector<std::string> letGoWaitingChanges();

    // As the book's retry of its unwritten changes.
    static constexpr std::chrono::seconds retryDelay{3};

private:
    // What a pass made on the store's worker.
    struct Outcome {
        CopyPass::Report report;
        // Queued copies the calendars did not take: they wait for the next pass.
        std::set<std::string> kept;
        std::vector<CalendarWriteFault> faults;
        // The calendar of the first copy kept, for a copy kept with no refusal met (its
        // calendar's place could not be looked at).
        std::optional<std::string> keptCalendar;
    };

    // Asks the look once the book holds every change handed to it so far.
    void askOnceHeld();
    // Without calendar access: the queue waits, said, and is tried again.
    void waitWithoutAccess();
    // What the pass over these events looks up now.
    LiveLook questions(const std::optional<EventIdSet>& changedIds) const;
    LiveLook waitingQuestions() const;
    void runWaiting(const LiveLook& look, PassOnLook::Finished finished);
    // One pass on the look, `done` once it has ended; with `follow`, its follow-ups are
    // carried out and the followed events passed once more.
    void runPass(const std::optional<EventIdSet>& changedIds, std::shared_ptr<const LiveLook> look,
                 bool follow, std::function<void()> done);
    void passed(const std::optional<EventIdSet>& changedIds, const CopyPass::Links& handed,
                Outcome outcome, std::shared_ptr<const LiveLook> look, bool follow,
                std::function<void()> done);
    // Tells the window why writes wait and asks for the retry while any does: a copy kept,
    // a write refused, a move or removal of a copy not made (as the links tell it).
    void noteWrites(const Outcome& outcome, bool wholePass);
    // The calendar writes wait with no refusal met: their calendar could not be reached.
    void sayUnreached(std::optional<std::string> calendarId);
    // What a pass over these inputs looks up.
    LiveLook asked(const std::vector<CopyPass::Base>& bases, const CopyPass::Links& handed,
                   const std::map<std::string, QueuedCopy>& queued) const;
    std::vector<CopyPass::Base> candidates(const std::map<std::string, std::string>& pending,
                                           const std::optional<EventIdSet>& changedIds,
                                           CalendarDate yesterday) const;
    void storeLinks(const CopyPass::Links& handed, const CopyPass::Links& reported);
    void applyCopyFollow(const CopyPass::Follow& follow);
    void forgetCopyLink(const std::string& eventId);

    CalendarContext& context_;
    LookProblems& problems_;
    bool isSyncingCopies_ = false;
    bool isWriting_ = false;
    // The events of the pass whose writes are with the store: every own event when none.
    std::optional<EventIdSet> writing_;
    // The look waits for the book to hold the changes handed to it.
    bool waitsForBook_ = false;
    // The events of the pass that waits for its look: every own event when none.
    std::optional<std::optional<EventIdSet>> waiting_;
    // Whether every pass that joined the waiting one may carry out its follow-ups.
    bool waitingMayFollow_ = true;
    PassOnLook looks_;
    Timer retry_;
    // The events whose waiting changes were let go while a pass's writes were with the
    // store: its links, taken before, would bring them back.
    std::set<std::string> letGoMeanwhile_;
    // Lets writes answered after this is gone go unheard.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace norvalle
