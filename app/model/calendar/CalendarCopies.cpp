// Running the copy pass and carrying out its follow-ups.
#include "app/model/calendar/CalendarCopies.hpp"

#include "app/model/calendar/FollowSteps.hpp"
#include "app/model/calendar/WaitingCopyChanges.hpp"
#include "app/model/state/RecordBodies.hpp"
#include "app/services/SystemCalendar.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/bookings/CopyPass.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Clears the running flag however the pass ends.
struct SyncingFlag {
    // A reference to the owner's flag, so that clearing it at the end of the scope reaches the
    // owner. Two of these on one flag must not nest: the inner one would clear it while the outer
    // still runs.
    bool& flag;
    explicit SyncingFlag(bool& running) : flag(running) { flag = true; }
    ~SyncingFlag() { flag = false; }
};

// Reduces the queue to what the copy rules take: an entry "e1" with calendar "home" and uid "u1"
// becomes "e1" to "home".
std::map<std::string, std::string>
queuedCalendars(const std::map<std::string, QueuedCopy>& queued) {
    std::map<std::string, std::string> calendars;
    for (const auto& [eventId, entry] : queued)
        calendars.emplace(eventId, entry.calendarId);
    return calendars;
}

std::map<std::string, std::string> queuedUids(const std::map<std::string, QueuedCopy>& queued) {
    std::map<std::string, std::string> uids;
    for (const auto& [eventId, entry] : queued)
        uids.emplace(eventId, entry.uid);
    return uids;
}

// candidates() takes every pending event the book has, whatever its date, so a queued entry
// without a base is one whose event is not in the book.
bool hasBase(const std::vector<CopyPass::Base>& bases, const std::string& eventId) {
    return std::any_of(bases.begin(), bases.end(),
                       [&](const CopyPass::Base& base) { return base.event.id == eventId; });
}

} // namespace

// Gathers requests into one waiting pass; no value asks for every event from yesterday on, a set
// only for the events it names. Nothing is written here: the pass runs later, in runWaiting(), on
// a look asked for once the book holds its saves.
void CalendarCopies::syncCopies(const std::optional<EventIdSet>& changedIds) {
    if (context_.host.agendaAccess() != CalendarService::Access::granted) {
        waitWithoutAccess();
        return;
    }
    // Requests raised while passed() stores links, commits and follows up are dropped. passed()
    // itself runs a second pass over the events it followed, so their new state still reaches the
    // calendars.
    if (isSyncingCopies_)
        return;
    // An empty set still goes on when copies are pending, because a pass takes the queue along
    // whatever the set names.
    if (changedIds && changedIds->empty() && context_.host.pendingCopies().empty())
        return;
    // Follow-ups asked for while an undo or a redo runs are dropped, also once it is done.
    waitingMayFollow_ = (!waiting_ || waitingMayFollow_) && context_.mayFollow();
    // Two layers: no outer value means no pass waits, an outer value without an inner one means a
    // pass over everything. Requests for {e1} and then {e2} wait as {e1, e2}; a request without a
    // set widens that to everything, and a later set does not narrow it again.
    if (!waiting_)
        waiting_ = changedIds;
    else if (*waiting_ && changedIds)
        (*waiting_)->insert(changedIds->begin(), changedIds->end());
    else
        *waiting_ = std::nullopt;
    askOnceHeld();
}

// Keeps a single wait on the book. Callers that come while it lasts have already put their changes
// into waiting_, so one look serves them together.
void CalendarCopies::askOnceHeld() {
    if (waitsForBook_)
        return;
    waitsForBook_ = true;
    // The callback may come after this object is gone. It therefore checks the weak pointer before
    // it touches a member.
    std::weak_ptr<bool> alive = alive_;
    context_.host.whenBookHolds([this, alive] {
        if (!alive.lock())
            return;
        waitsForBook_ = false;
        // Changes handed meanwhile joined the pass: it waits for them too.
        if (context_.host.bookHoldsEverySave())
            looks_.ask();
        else
            askOnceHeld();
    });
}

// Tells whether a pass that waits or is being written takes in this event. A pass without a set
// covers every event, so with {e1} waiting and a whole pass being written, "e2" is covered as
// well. writing_ counts only while isWriting_ is set, as it keeps its old value afterwards.
bool CalendarCopies::passesAhead(const std::string& eventId) const {
    const auto covers = [&](const std::optional<EventIdSet>& ids) {
        return !ids || ids->contains(eventId);
    };
    return (waiting_ && covers(*waiting_)) || (isWriting_ && covers(writing_));
}

void CalendarCopies::waitWithoutAccess() {
    // Nothing is written, and nothing queued let go: the calendars' place may be a drive or
    // a share away for a while.
    const std::map<std::string, QueuedCopy>& queued = context_.host.queuedCopies();
    const std::vector<WaitingCopyChange> changes = context_.host.waitingCopyChanges();
    if (queued.empty() && changes.empty()) {
        // With nothing queued and no change waiting, no copy is held up by the missing access, so
        // a fault shown earlier is cleared.
        context_.host.setCalendarWriteFault(std::nullopt);
        return;
    }
    context_.host.setCalendarWriteFault(CalendarWriteFault::away(
        queued.empty() ? changes.front().calendarId : queued.begin()->second.calendarId));
    // A timer already running is left alone, so repeated calls do not push the retry further away.
    if (!retry_.isActive())
        retry_ = context_.clock.startTimerAfter(retryDelay, [this] { syncCopies(std::nullopt); });
}

// Runs the copy pass on the caller's look instead of asking for one. Each way out calls done or
// hands it on, because the booking pass continues from it.
void CalendarCopies::syncAll(const LiveLook& look, std::function<void()> done) {
    // While copies the calendars refused wait for their retry, a calendar's notice leaves
    // them to it: the failed write's own temporary file, made and removed in the watched
    // folder, raises such a notice, and would retry the write every few hundred ms.
    if (retry_.isActive()) {
        done();
        return;
    }
    // A change the book does not hold yet asks nothing of the calendars: the pass of that
    // change runs once it is held.
    if (!context_.host.bookHoldsEverySave()) {
        // The bookings go on with the look at hand, while the copies get a pass of their own with
        // a later look.
        done();
        syncCopies(std::nullopt);
        return;
    }
    // The look is copied into shared ownership because the writes end after this call may have
    // returned, and a second pass may need it again.
    runPass(std::nullopt, std::make_shared<const LiveLook>(look), true, std::move(done));
}

void CalendarCopies::runWaiting(const LiveLook& look, PassOnLook::Finished finished) {
    if (!waiting_) {
        finished();
        return;
    }
    // Emptied before the pass starts, so that changes arriving while it runs gather into a new one
    // instead of being lost with this one.
    const std::optional<EventIdSet> changedIds = *std::exchange(waiting_, std::nullopt);
    problems_.say(look, false);
    runPass(changedIds, std::make_shared<const LiveLook>(look), waitingMayFollow_,
            std::move(finished));
}

LiveLook CalendarCopies::waitingQuestions() const {
    return waiting_ ? questions(*waiting_) : LiveLook();
}

// Builds the bases and links the same way runPass() does, so that what the pass will look up has
// been asked for. Keep the two in step. The queue is only read here; runPass() is what takes it.
LiveLook CalendarCopies::questions(const std::optional<EventIdSet>& changedIds) const {
    const std::map<std::string, std::string>& pending = context_.host.pendingCopies();
    const CalendarDate yesterday = context_.host.today().addingDays(-1);
    const std::vector<CopyPass::Base> bases = candidates(pending, changedIds, yesterday);
    const CopyPass::Links handed = linksForCopyPass(context_.links.copyLinks(), pending, changedIds,
                                                    context_.host.state(), yesterday);
    return asked(bases, handed, context_.host.queuedCopies());
}

LiveLook CalendarCopies::asked(const std::vector<CopyPass::Base>& bases,
                               const CopyPass::Links& handed,
                               const std::map<std::string, QueuedCopy>& queued) const {
    LiveLook look;
    // The rules name the lookups they need for these bases and links, and each becomes one
    // question.
    for (const CopyPass::Lookup& lookup :
         CopyPass::lookups(bases, handed, queuedCalendars(queued), context_.host.today()))
        look.ask({lookup.localId, lookup.uid, lookup.calendarId});
    // Whether a queued copy's calendar is there, gone, or in a place not looked at; and
    // for an event the book never took, the copy a write before a stop may have left.
    for (const auto& [eventId, entry] : queued) {
        look.ask(calendarQuestion(entry.calendarId));
        if (!hasBase(bases, eventId))
            look.ask(unbookedCopyQuestion(entry.uid, entry.calendarId));
    }
    return look;
}

// Adds the questions of a whole pass to the caller's look, which syncAll() is later given back
// with its answers.
void CalendarCopies::askAll(LiveLook& look) const {
    for (const LiveQuestion& question : questions(std::nullopt).questions())
        look.ask(question);
}

std::vector<CopyPass::Base>
CalendarCopies::candidates(const std::map<std::string, std::string>& pending,
                           const std::optional<EventIdSet>& changedIds,
                           CalendarDate yesterday) const {
    const GlobalState& state = context_.host.state();
    std::map<std::string, CalendarDate> bookedOn;
    // One walk over the occurrences collects the booking day of each own event, which the loop
    // below then finds by event id. Should two occurrences name the same event, the later in the
    // map's order wins.
    for (const auto& [id, record] : state.occurrences) {
        const Occurrence& occurrence = record.value.occurrence;
        if (occurrence.eventId && occurrence.bookedOn)
            bookedOn.insert_or_assign(*occurrence.eventId, *occurrence.bookedOn);
    }
    std::vector<CopyPass::Base> bases;
    for (const auto& [id, record] : state.events) {
        // With today 10 May and no set, an event of 9 May is taken and one of 8 May is not. A
        // pending event is taken whatever its date, and so is one named in the set.
        const bool looked =
            pending.contains(id) ||
            (changedIds ? changedIds->contains(id) : !(record.value.startDate < yesterday));
        if (!looked)
            continue;
        auto day = bookedOn.find(id);
        bases.push_back(
            {record.value, record.updatedAt,
             day == bookedOn.end() ? std::nullopt : std::optional<CalendarDate>(day->second)});
    }
    return bases;
}

// Takes the queue, has the copies decided and written through the calendar service, and continues
// in passed() when the answer comes. done is called once the pass, and a second one over followed
// events, has ended.
void CalendarCopies::runPass(const std::optional<EventIdSet>& changedIds,
                             std::shared_ptr<const LiveLook> look, bool follow,
                             std::function<void()> done) {
    // Asked before the queue is taken, so the queue stays untouched on this way out.
    if (context_.host.agendaAccess() != CalendarService::Access::granted) {
        waitWithoutAccess();
        done();
        return;
    }
    if (changedIds && changedIds->empty() && context_.host.pendingCopies().empty()) {
        done();
        return;
    }
    const CalendarDate today = context_.host.today();
    const CalendarDate yesterday = today.addingDays(-1);
    // From here the queue is in this pass's hands: what could not be written has to be handed back
    // through settlePendingCopies(), as passed() does with the kept ids.
    std::map<std::string, QueuedCopy> queued = context_.host.takePendingCopies();
    std::map<std::string, std::string> pending = queuedCalendars(queued);
    std::vector<CopyPass::Base> bases = candidates(pending, changedIds, yesterday);
    CopyPass::Links handed = linksForCopyPass(context_.links.copyLinks(), pending, changedIds,
                                              context_.host.state(), yesterday);
    // The queue must be empty too, so no entry just taken is dropped by returning here.
    if (bases.empty() && handed.empty() && queued.empty()) {
        done();
        return;
    }
    // Decided and written where the store writes; what it uses is its own.
    auto outcome = std::make_shared<std::optional<Outcome>>();
    // Captures by value what it needs, as it may run after this function has returned. handed is
    // copied rather than moved because passed() needs it again. The shared outcome stays empty
    // unless this has run, which is how the callback tells the two cases apart.
    auto decide = [outcome, look, bases = std::move(bases), handed, pending = std::move(pending),
                   queued = std::move(queued), today, zone = context_.calendar.localCalendar(),
                   length = context_.timing.durationMinutes](StoreWriting& store) {
        SystemCalendar agenda(store, zone, length, *look);
        agenda.setCopyUids(queuedUids(queued));
        Outcome made{CopyPass::run(agenda, bases, handed, pending, today), {}, {}, {}};
        // A copy not written waits, whatever kept it out: a calendar gone keeps its copies
        // until it is back, the booking is removed or another main calendar is chosen.
        made.kept.insert(made.report.unwritten.begin(), made.report.unwritten.end());
        // A queued entry whose event is not in the book has nothing to be written from. The copy
        // an earlier write may have left is removed instead, and the entry is kept for another try
        // when that fails.
        for (const auto& [eventId, entry] : queued)
            if (!hasBase(bases, eventId) && !agenda.removeUnbooked(entry.uid, entry.calendarId))
                made.kept.insert(eventId);
        // One calendar is enough for the notice, that of the first kept id. If this id was not in
        // the queue, keptCalendar stays empty.
        if (!made.kept.empty())
            if (auto first = queued.find(*made.kept.begin()); first != queued.end())
                made.keptCalendar = first->second.calendarId;
        // Read last, after the removals above have also used the calendar.
        made.faults = agenda.faults();
        *outcome = std::move(made);
    };
    std::set<std::string> taken;
    for (const auto& [eventId, entry] : queued)
        taken.insert(eventId);
    isWriting_ = true;
    writing_ = changedIds;
    if (writing_)
        writing_->insert(taken.begin(), taken.end());
    std::weak_ptr<bool> alive = alive_;
    context_.calendar.requestWrites(std::move(decide), [this, alive, outcome, changedIds, handed,
                                                        look, follow, taken = std::move(taken),
                                                        done = std::move(done)] {
        if (!alive.lock())
            return;
        isWriting_ = false;
        if (!*outcome) {
            // Access went meanwhile: the queue waits, as without access.
            letGoMeanwhile_.clear();
            context_.host.settlePendingCopies(taken);
            waitWithoutAccess();
            done();
            return;
        }
        passed(changedIds, handed, std::move(**outcome), look, follow, done);
    });
}

// Brings the result of the writes into the model. The order matters: links first, then the notice,
// the uids and the follow-ups, which read and edit the links just stored.
void CalendarCopies::passed(const std::optional<EventIdSet>& changedIds,
                            const CopyPass::Links& handed, Outcome outcome,
                            std::shared_ptr<const LiveLook> look, bool follow,
                            std::function<void()> done) {
    EventIdSet followed;
    {
        const SyncingFlag syncing(isSyncingCopies_);
        // Must come before the follow-ups: they may forget a link, and merging the reported links
        // afterwards would put it back.
        storeLinks(handed, outcome.report.links);
        // Only once the links of the copies written are stored, which a pass does as it ends.
        context_.links.afterStored(
            [this, kept = outcome.kept] { context_.host.settlePendingCopies(kept); });
        noteWrites(outcome, !changedIds);
        if (!outcome.report.uids.empty())
            context_.commit(RecordBodies::copyUids(std::move(outcome.report.uids)));
        // Asked again, because an undo may have begun or the window gone since the pass was
        // requested.
        if (follow && context_.mayFollow())
            for (const CopyPass::Follow& each : outcome.report.follows) {
                applyCopyFollow(each);
                followed.insert(each.eventId);
            }
    }
    if (followed.empty()) {
        done();
        return;
    }
    // The follow-ups changed these bookings, so their copies are passed over once more on the same
    // look. Without follow-ups this time, the second pass cannot lead to a third.
    runPass(followed, std::move(look), false, std::move(done));
}

// Chooses the one fault to show: a refusal from this pass first, then copies kept back, then
// changes still waiting. Only a whole pass with none of these clears the fault. After a failure on
// "e1", a good pass over {e2} alone says nothing about "e1" and leaves its fault standing.
void CalendarCopies::noteWrites(const Outcome& outcome, bool wholePass) {
    const std::vector<WaitingCopyChange> changes = context_.host.waitingCopyChanges();
    if (!outcome.faults.empty())
        context_.host.setCalendarWriteFault(outcome.faults.back());
    else if (!outcome.kept.empty())
        sayUnreached(outcome.keptCalendar);
    else if (!changes.empty())
        sayUnreached(changes.front().calendarId);
    else if (wholePass)
        context_.host.setCalendarWriteFault(std::nullopt);
    // A retry is set only while something still waits, and only one at a time.
    if ((outcome.faults.empty() && outcome.kept.empty() && changes.empty()) || retry_.isActive())
        return;
    retry_ = context_.clock.startTimerAfter(retryDelay, [this] { syncCopies(std::nullopt); });
}

void CalendarCopies::sayUnreached(std::optional<std::string> calendarId) {
    // A refusal said before still stands for what it kept.
    if (context_.host.calendarWriteFault())
        return;
    context_.host.setCalendarWriteFault(CalendarWriteFault::away(calendarId.value_or("")));
}

// Lets go of the changes that wait for a calendar and returns the ids of their events, or an empty
// list when none waits. The copy links are edited in place, then saved, and the events refreshed
// to match.
std::vector<std::string> CalendarCopies::letGoWaitingChanges() {
    const std::vector<WaitingCopyChange> changes = context_.host.waitingCopyChanges();
    if (changes.empty())
        return {};
    letGoCopyChanges(context_.links.copyLinks(), changes, context_.host.state(),
                     context_.host.today().addingDays(-1));
    context_.links.saveCopyLinks();
    context_.host.refreshEvents();
    std::vector<std::string> events;
    for (const WaitingCopyChange& change : changes) {
        events.push_back(change.eventId);
        // The pass being written took its links before this change was let go. The id is noted so
        // that storeLinks() does not bring the old link back from that pass's report.
        if (isWriting_)
            letGoMeanwhile_.insert(change.eventId);
    }
    return events;
}

// Joins the links the pass reported with those it was not handed, read as they are now, so changes
// made to other links during the writes are kept.
void CalendarCopies::storeLinks(const CopyPass::Links& handed, const CopyPass::Links& reported) {
    CopyPass::Links merged =
        mergeCopyLinks(linksOutsideCopyPass(context_.links.copyLinks(), handed), reported);
    // What the pass left as it took it of a change let go meanwhile stays let go.
    for (const std::string& eventId : std::exchange(letGoMeanwhile_, {})) {
        // An equal last on both sides means the pass did nothing about this event, so the link as
        // it stands now wins. When it differs, or either side has no link, the pass's result
        // stays.
        const auto taken = handed.find(eventId);
        const auto left = reported.find(eventId);
        if (taken == handed.end() || left == reported.end() ||
            left->second.last != taken->second.last)
            continue;
        // A link let go completely is no longer held, so it must leave the merged links as well.
        if (auto held = context_.links.copyLinks().find(eventId);
            held != context_.links.copyLinks().end())
            merged.insert_or_assign(eventId, held->second);
        else
            merged.erase(eventId);
    }
    // Equal links need neither a save nor a refresh of the events.
    if (copyLinksEqual(merged, context_.links.copyLinks()))
        return;
    context_.links.copyLinks() = std::move(merged);
    context_.links.saveCopyLinks();
    context_.host.refreshEvents();
}

// erase() gives 0 for an event without a link, and then nothing is saved.
void CalendarCopies::forgetCopyLink(const std::string& eventId) {
    if (context_.links.copyLinks().erase(eventId) > 0)
        context_.links.saveCopyLinks();
}

// Carries out on the booking what happened to its copy. It finds the first occurrence that names
// the event and goes on only if its tracker is active; the changes then run through perform, which
// shows the toast.
void CalendarCopies::applyCopyFollow(const CopyPass::Follow& follow) {
    const GlobalState& state = context_.host.state();
    const OccurrenceRecord* booked = nullptr;
    for (const auto& [id, record] : state.occurrences)
        if (std::optional<std::string>(record.value.occurrence.eventId) == follow.eventId) {
            booked = &record.value;
            break;
        }
    const Tracker* found = booked ? trackerIn(state, booked->trackerId) : nullptr;
    if (!found || found->state != TrackerState::active) {
        // With no active tracker there is nothing to book again, so the returned copy's link is
        // dropped. The other kinds leave the link as it is.
        if (follow.kind == CopyPass::Follow::Kind::copyBack)
            forgetCopyLink(follow.eventId);
        return;
    }
    // The changes below replace the state: keep what is read from it.
    const Tracker tracker = *found;
    const Occurrence occurrence = booked->occurrence;
    // The message shown before the attempt. perform puts it back when the change is refused, so
    // the refusal does not replace it.
    const std::optional<std::string> remembered = context_.host.errorMessage();
    // A null dayKey selects the toast for a removed booking. With a dayKey, follow.date must be
    // set, as it is dereferenced for the toast; both callers that pass one have made sure of it.
    const auto perform = [&](const Action& action, const char* timedKey, const char* dayKey,
                             const std::optional<BookingEvents::Moment>& shownAt,
                             const std::optional<std::string>& eventId) {
        context_.changes.change([&] {
            if (!performFollowed(context_, action, tracker.id, shownAt, eventId)) {
                context_.host.setErrorMessage(remembered);
                return;
            }
            if (dayKey)
                showMomentToast(context_, timedKey, dayKey, tracker.title, *follow.date,
                                follow.time);
            else
                showRemovedToast(context_, tracker.title);
        });
    };
    switch (follow.kind) {
    case CopyPass::Follow::Kind::moveBase:
        // A closed booking, one without an appointment, or a move without a date changes nothing.
        if (occurrence.isOpen() && occurrence.appointmentDate && follow.date)
            perform(Action::reschedule(*follow.date, follow.time), "toast.followedAgenda",
                    "toast.followedAgendaDay", BookingEvents::Moment{*follow.date, follow.time},
                    std::nullopt);
        break;
    case CopyPass::Follow::Kind::deleteBase:
        if (occurrence.isOpen() && occurrence.appointmentDate)
            perform(Action::cancelAppointment(), nullptr, nullptr, std::nullopt, std::nullopt);
        // The link goes even when the booking was no longer open and nothing was cancelled.
        forgetCopyLink(follow.eventId);
        break;
    case CopyPass::Follow::Kind::copyBack: {
        // The day that decides whether the return still counts: the one the link remembers as
        // gone, otherwise the event's own. With today 10 May and gone 9 May, an event back on 15
        // May is not booked; with gone 12 May it is, for 15 May. Without follow.date it stays
        // empty, which guards the dereference below.
        std::optional<CalendarDate> day = follow.date;
        const auto& links = context_.links.copyLinks();
        if (auto link = links.find(follow.eventId);
            follow.date && link != links.end() && link->second.gone)
            day = link->second.gone;
        // An occurrence that has an appointment again keeps it, and the link is forgotten instead.
        if (day && !(*day < context_.host.today()) && occurrence.isOpen() &&
            !occurrence.appointmentDate)
            perform(Action::book(*follow.date, follow.time), "toast.backInAgenda",
                    "toast.backInAgendaDay", std::nullopt, follow.eventId);
        else
            forgetCopyLink(follow.eventId);
        break;
    }
    }
}

} // namespace norvalle
