/*
 * Puts a Qt object in front of a CalendarStore. The last calendar list is kept in `held_` and
 * answers account and calendar questions, while events, live looks and writes go to the store. A
 * change notice leads to a new listing and then to `changed()`, but a notice during a write made
 * through `written` is passed on at once. Callbacks made here hold `self_` weakly, so a late
 * answer finds out that the service is gone before touching it. Edits start from the store's own
 * occurrence, not from the agenda's copy, whose texts may be cut.
 */
#include "app/services/CalendarService.hpp"

#include "app/services/DayPieces.hpp"
#include "app/services/ShownText.hpp"
#include "app/services/StoreEventEdits.hpp"
#include "core/base/Diagnostics.hpp"

#include <QString>
#include <algorithm>
#include <utility>

namespace norvalle {

using std::chrono::seconds;

namespace {

// Any state other than full access or not yet determined counts as denied.
CalendarService::Access accessOf(CalendarAuthorization authorization) {
    switch (authorization) {
    case CalendarAuthorization::fullAccess:
        return CalendarService::Access::granted;
    case CalendarAuthorization::notDetermined:
        return CalendarService::Access::notDetermined;
    default:
        return CalendarService::Access::denied;
    }
}

// Titles compare like a file browser's: case-insensitive, numbers by value.
bool titleBefore(const std::string& a, const std::string& b) {
    auto left = QString::fromStdString(a), right = QString::fromStdString(b);
    qsizetype i = 0, j = 0;
    while (i < left.size() && j < right.size()) {
        // Runs of digits are compared as whole numbers: "Week 9" comes before "Week 10", which a
        // comparison by characters would turn round.
        if (left[i].isDigit() && right[j].isDigit()) {
            qsizetype endI = i, endJ = j;
            while (endI < left.size() && left[endI].isDigit())
                ++endI;
            while (endJ < right.size() && right[endJ].isDigit())
                ++endJ;
            auto numberI = left.mid(i, endI - i), numberJ = right.mid(j, endJ - j);
            // Leading zeros go, so "007" equals "7"; the last digit stays, so "0" does not become
            // empty.
            while (numberI.size() > 1 && numberI.front() == u'0')
                numberI.remove(0, 1);
            while (numberJ.size() > 1 && numberJ.front() == u'0')
                numberJ.remove(0, 1);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare as text. Nothing is converted to an integer, so a long run cannot overflow.
            if (numberI.size() != numberJ.size())
                return numberI.size() < numberJ.size();
            if (auto order = numberI.compare(numberJ); order != 0)
                return order < 0;
            // Equal numbers decide nothing, even if written with different lengths, so each side
            // resumes after its own run.
            i = endI, j = endJ;
            continue;
        }
        // Case-insensitive equality decides whether the pair differs at all; the locale's order is
        // asked only for a pair that does.
        if (auto order = QString::compare(left.mid(i, 1), right.mid(j, 1), Qt::CaseInsensitive);
            order != 0)
            return QString::localeAwareCompare(left.mid(i, 1).toLower(),
                                               right.mid(j, 1).toLower()) < 0;
        ++i, ++j;
    }
    // One title has run out: the shorter rest goes first, "Trips" before "Trips 2". Equal rests
    // give false both ways, which the stable sorts need to keep such titles in their listed order.
    return (left.size() - i) < (right.size() - j);
}

// Runs a read of the store; when the store could not be read, says so and gives
// `fallback`, since the members that use this never throw.
template <class T, class Read> T guarded(T fallback, Read&& read) {
    // Only CalendarStoreError is turned into the fallback; any other exception passes through to
    // the caller.
    try {
        return read();
    } catch (const CalendarStoreError& error) {
        Diagnostics::report("CalendarService", error.what());
        return fallback;
    }
}

// Runs a lookup in the store: none found is absent, a store that could not be read a
// failure.
template <class T, class Look> StoreLookup<T> lookedUp(Look&& look) {
    // The error's text travels inside the failure and is not reported here, so the caller decides
    // what to do with it.
    try {
        std::optional<T> found = look();
        return found ? StoreLookup<T>::found(std::move(*found)) : StoreLookup<T>::absent();
    } catch (const CalendarStoreError& error) {
        return StoreLookup<T>::failure(error.what());
    }
}

// How far an edit reaches: the later occurrences only for a repeating event.
CalendarService::Span updateReach(const std::optional<AgendaEvent>& edited,
                                  CalendarService::Span span) {
    // Without an edited event the draft is a new one, and its save covers that single event.
    return edited && edited->isRecurring && span == CalendarService::Span::futureEvents
               ? CalendarService::Span::futureEvents
               : CalendarService::Span::thisEvent;
}

} // namespace

// `self_` is made before the body runs, because the listing below already takes a weak pointer
// from it.
CalendarService::CalendarService(std::shared_ptr<CalendarStore> store, const DeviceZone& zone,
                                 QObject* parent)
    : QObject(parent), store_(std::move(store)), zone_(zone),
      access_(accessOf(store_->authorizationAtStart())),
      self_(std::make_shared<CalendarService*>(this)) {
    // A store that lists elsewhere gives the calendars after the first frame: they then
    // come as a change.
    listCalendars(Listing::atStart);
    std::weak_ptr<CalendarService*> weak = self_;
    store_->setChangeHandler([weak] {
        if (auto self = weak.lock())
            (*self)->noticeChange();
    });
    // Set last: a list the store delivers while the constructor still runs is held without a
    // signal, since nobody can be connected yet.
    isMade_ = true;
}

CalendarService::~CalendarService() {
    // The store is shared and may outlive this object, so its handler is taken away.
    store_->setChangeHandler({});
}

void CalendarService::noticeChange() {
    // An own write changes no calendar: told at once.
    if (writing_) {
        // Counted before the signal, so a slot that reads the count sees this change in it.
        ++changesReceived_;
        emit changed();
        return;
    }
    listCalendars(Listing::afterNotice);
}

void CalendarService::listCalendars(Listing why) {
    std::weak_ptr<CalendarService*> weak = self_;
    store_->listCalendars([weak, why](StoreCalendars calendars) {
        // `self_` owns only a pointer to the service: locking it tells whether the service still
        // exists, but does not keep it alive.
        auto self = weak.lock();
        if (!self)
            return;
        CalendarService* service = *self;
        // The access as the store started, where it came after the first frame.
        bool accessChanged = false;
        // Only the starting list may bring a new access; a later notice leaves `access_` as it is.
        if (why == Listing::atStart && calendars.authorization) {
            const Access found = accessOf(*calendars.authorization);
            // `exchange` stores the new access and returns the old one, so granted followed by
            // granted is no change.
            accessChanged = std::exchange(service->access_, found) != found;
        }
        // Called outside the condition below, which may skip its right side: the list must be held
        // whatever the reason for listing.
        const bool heldChanged = service->hold(std::move(calendars));
        // A notice is told even when the calendars are the same, since events may have changed.
        // The starting list is told only when it altered something after construction.
        if (why == Listing::afterNotice || ((heldChanged || accessChanged) && service->isMade_)) {
            ++service->changesReceived_;
            emit service->changed();
        }
    });
}

template <class Write> auto CalendarService::written(Write&& write) {
    // A write inside another finds the flag already true and leaves it set, so notices during the
    // rest of the outer write are still taken as its own.
    const bool outer = !std::exchange(writing_, true);
    auto done = write();
    if (outer)
        writing_ = false;
    return done;
}

// Replaces the held list and returns whether it differed.
bool CalendarService::hold(StoreCalendars calendars) {
    // Titles are put in their shown form before the comparison, because `held_` stores them that
    // way; raw titles could look like a change at each listing.
    for (auto& source : calendars.sources)
        source.title = shownText(std::move(source.title));
    for (auto& calendar : calendars.calendars)
        calendar.title = shownText(std::move(calendar.title));
    // A problem is reported when it first appears or its text changes, not again at each listing
    // that repeats it.
    if (calendars.problem && calendars.problem != held_.problem)
        Diagnostics::report("CalendarService", *calendars.problem);
    if (calendars == held_)
        return false;
    held_ = std::move(calendars);
    return true;
}

void CalendarService::requestAccess(std::function<void()> completion) {
    std::weak_ptr<CalendarService*> weak = self_;
    // The store is held weakly too: a callback kept by the store and owning the store would keep
    // it alive for good.
    std::weak_ptr<CalendarStore> store = store_;
    store_->requestFullAccess(
        [weak, store, completion = std::move(completion)](std::optional<MadeCalendar> made) {
            auto self = weak.lock();
            auto liveStore = store.lock();
            if (self && liveStore) {
                CalendarService* service = *self;
                // Access and calendars are brought up to date before the signal, so a slot can
                // already find the made calendar in the held list.
                service->access_ = accessOf(liveStore->authorization());
                service->hold(liveStore->calendarsNow());
                if (made)
                    emit service->calendarMade(*made);
            }
            // Runs even when the service is gone, unlike the other requests here, and after the
            // state is updated.
            if (completion)
                completion();
        });
}

StoreLookup<StoreCalendar> CalendarService::calendar(const std::string& calendarId) const {
    // With a failed listing, any id gives a failure and not "absent", so an unread store is not
    // mistaken for a calendar that was deleted.
    if (held_.problem)
        return StoreLookup<StoreCalendar>::failure(*held_.problem);
    for (auto& calendar : held_.calendars)
        if (calendar.id == calendarId)
            return StoreLookup<StoreCalendar>::found(calendar);
    return StoreLookup<StoreCalendar>::absent();
}

// Asks the store itself, for callers that cannot rely on the held list.
StoreLookup<StoreCalendar> CalendarService::calendarNow(const std::string& calendarId) const {
    return lookedUp<StoreCalendar>([&] { return store_->calendar(calendarId); });
}

void CalendarService::requestLook(LiveLook look, std::function<void(LiveLook)> looked) {
    // With no access or nothing to ask, `looked` is called before this method returns; callers
    // must be ready for both timings.
    if (!granted() || look.empty()) {
        looked(lookNow(std::move(look)));
        return;
    }
    std::weak_ptr<CalendarService*> weak = self_;
    // Taken out before `look` moves into the callback below.
    auto questions = look.questions();
    store_->lookLive(std::move(questions),
                     [weak, look = std::move(look),
                      looked = std::move(looked)](std::vector<LiveAnswer> answers) mutable {
                         // If the service is gone, `looked` is not called at all.
                         if (!weak.lock())
                             return;
                         look.answer(std::move(answers));
                         looked(std::move(look));
                     });
}

LiveLook CalendarService::lookNow(LiveLook look) const {
    const auto questions = look.questions();
    if (questions.empty())
        return look;
    // Without access each question gets a default LiveAnswer: three questions give three, so
    // answers and questions still pair up.
    look.answer(granted() ? store_->liveAnswers(questions)
                          : std::vector<LiveAnswer>(questions.size()));
    return look;
}

// Whether the calendar is there now, asked of the store for a write; a store that could
// not be read says so and counts as not having it, which refuses a write into it.
bool CalendarService::knowsCalendar(const std::optional<std::string>& calendarId) const {
    // A draft without a calendar is refused without asking the store.
    if (!calendarId)
        return false;
    auto found = calendarNow(*calendarId);
    if (found.couldNotLook())
        Diagnostics::report("CalendarService", found.reason());
    return found.isFound();
}

// A failed read is reported and gives an empty list, so events can still be built without their
// calendars.
std::vector<StoreCalendar> CalendarService::storeCalendars() const {
    return guarded(std::vector<StoreCalendar>{}, [&] { return store_->calendars(); });
}

// `days` must not be empty and must be in order, since only its ends are read. For 3, 4 and 5
// March the range runs from the start of the 3rd to the start of the 6th.
CalendarService::DayRange CalendarService::rangeOf(const std::vector<CalendarDate>& days) const {
    const DayBridge& calendar = localCalendar();
    auto start = calendar.startOfDay(days.front());
    return {start, calendar.addingDays(calendar.startOfDay(days.back()), 1)};
}

CalendarService::EventsByDay
CalendarService::agendaEvents(const std::vector<CalendarDate>& days) const {
    // This test also guards `rangeOf`, which reads the first and last day unchecked.
    if (!granted() || days.empty())
        return {};
    auto range = rangeOf(days);
    return cutIntoDays(store_->events(range.start, range.end), storeCalendars(), range.start,
                       range.end, localCalendar());
}

void CalendarService::requestAgendaEvents(const std::vector<CalendarDate>& days,
                                          std::function<void(EventsByDay, bool)> read,
                                          ListingCallOff callOff) {
    // Nothing to read counts as a complete, empty answer, given before this method returns.
    if (!granted() || days.empty()) {
        read({}, true);
        return;
    }
    auto range = rangeOf(days);
    std::weak_ptr<CalendarService*> weak = self_;
    const DayBridge& zone = localCalendar();
    store_->listEvents(
        range.start, range.end,
        [weak, range, read](StoreListing listing) {
            if (auto self = weak.lock()) {
                // Read before the listing is moved: as arguments of one call, the move and this
                // read would have no fixed order.
                const bool complete = listing.complete;
                read((*self)->cutter_.piecesOf(std::move(listing), range.start, range.end,
                                               (*self)->localCalendar()),
                     complete);
            }
        },
        cutter_.cutting(range.start, range.end, zone), std::move(callOff));
}

void CalendarService::requestEvents(Instant from, Instant to,
                                    std::function<void(std::vector<AgendaEvent>, bool)> read,
                                    ListingCallOff callOff) {
    // An empty or reversed range is answered at once, as complete.
    if (!granted() || from >= to) {
        read({}, true);
        return;
    }
    std::weak_ptr<CalendarService*> weak = self_;
    // No cutting step is passed along, since the events are wanted whole and not in day pieces.
    store_->listEvents(
        from, to,
        [weak, read](StoreListing listing) {
            if (auto self = weak.lock())
                read((*self)->wholeEvents(listing.events, listing.calendars), listing.complete);
        },
        {}, std::move(callOff));
}

// The waiting form of `requestEvents`: both build their result with `wholeEvents`, so they agree
// on ids and times.
std::vector<AgendaEvent> CalendarService::events(Instant from, Instant to) const {
    if (!granted() || from >= to)
        return {};
    return wholeEvents(store_->events(from, to), storeCalendars());
}

std::vector<AgendaEvent>
CalendarService::wholeEvents(const std::vector<StoreEvent>& events,
                             const std::vector<StoreCalendar>& calendars) const {
    std::vector<AgendaEvent> result;
    const DayBridge& calendar = localCalendar();
    for (auto& event : events) {
        // An event without a start or an end cannot be placed in time and is left out.
        if (!event.start || !event.end)
            continue;
        auto whole = agendaEventOf(event, calendars, *event.start, *event.end);
        // Occurrences of a repeating event share one identifier; the start added to it tells them
        // apart.
        whole.id = whole.eventIdentifier + "-" + occurrenceStartText(*event.start);
        whole.day = calendar.day(*event.start);
        // Both times are read on their own day's clock: 22:00 to 01:00 gives 1320 and 60 on the
        // day of the start. The length must therefore come from the occurrence's instants, not
        // from these minutes.
        whole.start = calendar.wallTime(*event.start).minutes;
        whole.end = calendar.wallTime(*event.end).minutes;
        result.push_back(std::move(whole));
    }
    return result;
}

std::vector<CalendarAccount> CalendarService::accounts() const {
    std::vector<CalendarAccount> result;
    if (!granted())
        return result;
    const auto& calendars = held_.calendars;
    for (auto& source : held_.sources) {
        CalendarAccount account{source.id, source.title, AccountKind::other, {}};
        std::vector<std::string> titles;
        for (auto& calendar : calendars) {
            // A calendar without a source matches none and appears in no account.
            if (calendar.sourceId != source.id)
                continue;
            account.calendars.push_back(
                {calendar.id, calendar.title, calendar.color, calendar.allowsModifications});
            titles.push_back(calendar.title);
        }
        // Sources without calendars are left out of the result.
        if (account.calendars.empty())
            continue;
        std::stable_sort(account.calendars.begin(), account.calendars.end(),
                         [](auto& a, auto& b) { return titleBefore(a.title, b.title); });
        // The titles are in listed order, not sorted; they matter only for a CalDAV source without
        // a title of its own.
        account.kind = accountKind(source, titles);
        result.push_back(std::move(account));
    }
    std::stable_sort(result.begin(), result.end(),
                     [](auto& a, auto& b) { return titleBefore(a.title, b.title); });
    return result;
}

std::optional<CalendarInfo> CalendarService::calendarInfo(const std::string& calendarId) const {
    if (!granted())
        return std::nullopt;
    // A failed listing ends here like an unknown id, as no info.
    auto calendar = this->calendar(calendarId).valueIfFound();
    if (!calendar)
        return std::nullopt;
    // These values stay when the calendar names no source or one that is not in the list: an empty
    // account title and the kind `other`.
    CalendarInfo info{calendarId, calendar->title, "", AccountKind::other};
    if (calendar->sourceId) {
        for (auto& source : held_.sources) {
            if (source.id != *calendar->sourceId)
                continue;
            std::vector<std::string> titles;
            // The titles of all calendars of the source are gathered, so the kind comes out the
            // same as in `accounts`.
            for (auto& other : held_.calendars)
                if (other.sourceId == source.id)
                    titles.push_back(other.title);
            info.accountTitle = source.title;
            info.kind = accountKind(source, titles);
        }
    }
    return info;
}

std::optional<std::string> CalendarService::defaultCalendarId() const {
    if (!granted())
        return std::nullopt;
    return held_.defaultCalendarId;
}

// The occurrence a write starts from; none when it is not there, and when the store could
// not be read (said), which fails the write.
std::optional<StoreEvent> CalendarService::occurrence(const std::string& eventIdentifier,
                                                      Instant from, Instant to,
                                                      Instant start) const {
    return guarded(std::optional<StoreEvent>{}, [&]() -> std::optional<StoreEvent> {
        // The range may also bring neighbouring occurrences, so the exact start must match as well
        // as the identifier.
        for (auto& event : store_->eventsOf(eventIdentifier, from, to))
            if (event.eventIdentifier == eventIdentifier && event.start == start)
                return event;
        return std::nullopt;
    });
}

std::optional<StoreEvent> CalendarService::storeEvent(const AgendaEvent& event) const {
    // One second is added on each side so that an event without length still lies inside the
    // range: 10:00 to 10:00 is asked as 09:59:59 to 10:00:01.
    return occurrence(event.eventIdentifier, event.occurrenceStart - seconds{1},
                      event.occurrenceEnd + seconds{1}, event.occurrenceStart);
}

CalendarWriteFault CalendarService::storeRefusal(const std::string& calendarId) const {
    // Uses the errno the store keeps of its failed write, so call it right after the failure,
    // before another write.
    return CalendarWriteFault::of(store_->failedWriteErrno(), calendarId);
}

// `event` is passed on by reference, and `createEvent` reads it again after the save.
bool CalendarService::save(StoreEvent& event, Span span) {
    return written([&] { return store_->save(event, span); });
}

bool CalendarService::moveEvent(const std::string& eventIdentifier, Instant occurrenceStart,
                                Instant newStart, Instant newEnd, bool futureEvents) {
    if (!granted())
        return false;
    // Only the start is known here, so the range is one second either way around it.
    auto event = occurrence(eventIdentifier, occurrenceStart - seconds{1},
                            occurrenceStart + seconds{1}, occurrenceStart);
    if (!event)
        return false;
    event->start = newStart;
    event->end = newEnd;
    // Later occurrences are reached only if the stored event has recurrence rules; otherwise the
    // wish is dropped and the single event is moved.
    auto span = futureEvents && event->hasRecurrenceRules ? Span::futureEvents : Span::thisEvent;
    return save(*event, span);
}

std::optional<StoreEvent> CalendarService::updatedEvent(const EventDraft& draft,
                                                        const std::optional<AgendaEvent>& edited,
                                                        std::int64_t stepMinutes) const {
    if (!granted())
        return std::nullopt;
    // A new event starts blank. An edited one starts from the store's occurrence, so what the
    // draft does not carry is kept.
    StoreEvent event;
    if (edited) {
        auto found = storeEvent(*edited);
        if (!found)
            return std::nullopt;
        event = *found;
    }
    // If the drafted calendar is not there, an edited event stays in its own and a new one has
    // none.
    if (knowsCalendar(draft.calendarId))
        event.calendarId = draft.calendarId;
    // A text the draft leaves as the agenda showed it, cut, keeps the whole of it.
    auto leftAsShown = [](const std::string& drafted, const std::string& whole) {
        // Both must hold: the stored text is longer, and its shown form equals the draft. One
        // changed letter breaks the match, and the draft then replaces the whole text.
        return whole.size() > drafted.size() && shownText(whole) == drafted;
    };
    if (!leftAsShown(draft.title, event.title))
        event.title = draft.title;
    event.isAllDay = draft.isAllDay;
    event.start = draft.start;
    // With a step of 15, a draft from 10:00 to 10:05 ends at 10:15. An all-day event may end at
    // its start, but not before.
    auto minimum = draft.isAllDay ? seconds{0} : seconds{stepMinutes * 60};
    event.end = std::max(draft.end, draft.start + minimum);
    if (!leftAsShown(draft.location, event.location.value_or("")))
        event.location = draft.location.empty() ? std::nullopt : std::optional(draft.location);
    // Absent notes leave the stored ones alone; empty notes remove them.
    if (draft.notes)
        event.notes = draft.notes->empty() ? std::nullopt : draft.notes;
    return event;
}

bool CalendarService::updateEvent(const EventDraft& draft, const std::optional<AgendaEvent>& edited,
                                  Span span, std::int64_t stepMinutes) {
    // Cleared first, so a fault found afterwards belongs to this attempt. False without a fault
    // means that the save was never tried.
    lastWriteFault_.reset();
    auto event = updatedEvent(draft, edited, stepMinutes);
    if (!event)
        return false;
    if (save(*event, updateReach(edited, span)))
        return true;
    lastWriteFault_ = storeRefusal(event->calendarId.value_or(""));
    return false;
}

void CalendarService::requestUpdateEvent(const EventDraft& draft,
                                         const std::optional<AgendaEvent>& edited, Span span,
                                         std::int64_t stepMinutes,
                                         std::function<void(bool)> updated) {
    lastWriteFault_.reset();
    auto event = updatedEvent(draft, edited, stepMinutes);
    if (!event) {
        updated(false);
        return;
    }
    std::weak_ptr<CalendarService*> weak = self_;
    // Copied out before the event is moved into the request; the callback needs it to name the
    // calendar in a fault.
    std::string calendarId = event->calendarId.value_or("");
    store_->requestSave(std::move(*event), updateReach(edited, span),
                        [weak, calendarId = std::move(calendarId),
                         updated = std::move(updated)](std::optional<StoreEvent> saved) {
                            const auto self = weak.lock();
                            if (!self)
                                return;
                            CalendarService& service = **self;
                            // Set before `updated` runs, so the callback can read why the save
                            // failed; a success clears it.
                            service.lastWriteFault_ =
                                saved ? std::nullopt
                                      : std::optional(service.storeRefusal(calendarId));
                            updated(saved.has_value());
                        });
}

std::optional<EventDraft> CalendarService::deleteEvent(const AgendaEvent& event, Span span) {
    lastWriteFault_.reset();
    // The stored occurrence is read before the removal, because the draft returned below is built
    // from it.
    auto found = storeEvent(event);
    if (!found)
        return std::nullopt;
    // The same rule as in `updateReach`: later occurrences are removed only for a repeating event.
    auto reach =
        span == Span::futureEvents && event.isRecurring ? Span::futureEvents : Span::thisEvent;
    if (!written([&] { return store_->remove(*found, reach); })) {
        lastWriteFault_ = storeRefusal(found->calendarId.value_or(""));
        return std::nullopt;
    }
    // The agenda's event holds its texts cut: what the store held keeps them whole.
    return EventDraft{found->title,
                      *found->start,
                      found->end.value_or(*found->start),
                      found->isAllDay,
                      found->location.value_or(""),
                      found->calendarId,
                      found->notes,
                      found->status};
}

std::optional<BookingEvent> CalendarService::createEvent(const EventDraft& draft) {
    // A draft without a calendar, or with one the store does not have, is refused before anything
    // is written.
    if (!granted() || !knowsCalendar(draft.calendarId))
        return std::nullopt;
    StoreEvent event = newStoreEvent(draft);
    if (!save(event, Span::thisEvent))
        return std::nullopt;
    // None also when the saved event has no identifier or no start, though the save itself went
    // through.
    return BookingEvent::of(event);
}

void CalendarService::requestWrites(std::function<void(StoreWriting&)> writes,
                                    std::function<void()> done) {
    if (!granted()) {
        // Without access `writes` is dropped, yet `done` still runs, so it does not prove that
        // anything was written.
        done();
        return;
    }
    std::weak_ptr<CalendarService*> weak = self_;
    store_->requestWrites(std::move(writes), [weak, done = std::move(done)] {
        if (weak.lock())
            done();
    });
}

EventRemoval CalendarService::removeEvent(const std::string& eventIdentifier) {
    using Outcome = EventRemoval::Outcome;
    try {
        auto event = store_->event(eventIdentifier);
        // An event that is no longer there skips the removal and counts as removed, so asking
        // twice gives success twice.
        if (event && !written([&] { return store_->remove(*event, Span::thisEvent); }))
            return {Outcome::refused, "the calendar store refused to remove " + eventIdentifier};
        return {Outcome::removed, {}};
    } catch (const CalendarStoreError& error) {
        // Kept apart from a refusal: here the store could not be read, so whether the event exists
        // is unknown.
        return {Outcome::couldNotLook, error.what()};
    }
}

std::optional<StoreEvent>
CalendarService::eventWithExternalId(const std::string& externalId) const {
    // Several events may share the external id; the first that the store can refresh wins. Each is
    // copied, so the refresh works on a local event.
    for (auto event : store_->eventsWithExternalId(externalId))
        if (store_->refresh(event))
            return event;
    return std::nullopt;
}

StoreLookup<BookingEvent>
CalendarService::bookingEvent(const std::optional<std::string>& eventIdentifier,
                              const std::optional<std::string>& externalId) const {
    // Missing access gives "absent" and not a failure, so callers that must tell the two apart
    // have to check the access first.
    if (!granted())
        return StoreLookup<BookingEvent>::absent();
    return lookedUp<BookingEvent>([&]() -> std::optional<BookingEvent> {
        std::optional<StoreEvent> taken;
        // The identifier has precedence. If it finds nothing, or an event that cannot be
        // refreshed, the external id is tried next.
        if (eventIdentifier) {
            taken = store_->event(*eventIdentifier);
            if (taken && !store_->refresh(*taken))
                taken.reset();
        }
        if (!taken && externalId)
            taken = eventWithExternalId(*externalId);
        if (!taken)
            return std::nullopt;
        return BookingEvent::of(*taken);
    });
}

Instant CalendarService::startOn(CalendarDate day, std::int64_t minutes) const {
    // Splits minutes since midnight into hours and minutes: 570 becomes 9 and 30.
    return localCalendar().instant(day, minutes / 60, minutes % 60);
}

bool CalendarService::rescheduleEvent(const std::string& eventIdentifier, CalendarDate day,
                                      std::optional<std::int64_t> timeOfDay,
                                      std::int64_t defaultLengthMinutes) {
    // An unreadable store is reported and then ends like a missing event, with false.
    auto event =
        guarded(std::optional<StoreEvent>{}, [&] { return store_->event(eventIdentifier); });
    if (!event)
        return false;
    reschedule(*event, day, timeOfDay, defaultLengthMinutes, localCalendar());
    // Saved for this event alone, even if it repeats.
    return save(*event, Span::thisEvent);
}

StoreLookup<std::string>
CalendarService::calendarIdOfEvent(const std::string& eventIdentifier) const {
    return lookedUp<std::string>([&]() -> std::optional<std::string> {
        auto event = store_->event(eventIdentifier);
        // An event that names no calendar gives "absent", just like an event that is not there.
        return event ? event->calendarId : std::nullopt;
    });
}

} // namespace norvalle
