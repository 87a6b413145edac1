// The model's agenda members: the shown period, the visible and own events, the year
// frieze, the grid's reads and the agenda place.
#include "app/model/AppModel.hpp"
#include "app/model/agenda/AgendaPeriod.hpp"
#include "app/model/agenda/AgendaSettings.hpp"
#include "app/model/agenda/GridReads.hpp"
#include "app/model/agenda/HiddenCalendars.hpp"
#include "app/model/agenda/LinkedEvents.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/storage/ObservedValue.hpp"
#include "core/bookings/BookingAfterChanges.hpp"

#include <QPointer>
#include <algorithm>
#include <chrono>

namespace norvalle {
namespace {

// How long a period stepped to waits for its calendar events before it is drawn without
// them: long enough for a store of thousands of files to answer, short enough to feel at
// once.
constexpr std::chrono::milliseconds shownReadingWait{150};

} // namespace

// With no day chosen the focus is whatever today() answers at that moment, so an untouched agenda
// moves on with the date instead of staying on the day it was opened.
CalendarDate AppModel::focusedDay() const {
    return session_->focusDay().value_or(today());
}

std::vector<CalendarDate> AppModel::weekDays() const {
    return AgendaPeriod::weekDays(focusedDay());
}

std::vector<CalendarDate> AppModel::monthGridDays() const {
    return AgendaPeriod::monthGridDays(focusedDay());
}

bool AppModel::isShowingToday() const {
    return AgendaPeriod::isShowingToday(session_->agendaMode(), focusedDay(), today());
}

bool AppModel::showsTimeGrid() const {
    return session_->agendaMode() == AgendaMode::day || session_->agendaMode() == AgendaMode::week;
}

std::string AppModel::agendaModeTitle(AgendaMode mode) const {
    switch (mode) {
    case AgendaMode::day:
        return services_.texts.phrases().text("agenda.modeDay");
    case AgendaMode::week:
        return services_.texts.phrases().text("agenda.modeWeek");
    case AgendaMode::month:
        return services_.texts.phrases().text("agenda.modeMonth");
    case AgendaMode::year:
        // The year leaves the switch for the return below it, so every path through the method
        // ends in a title.
        break;
    }
    return services_.texts.phrases().text("agenda.modeYear");
}

// The state is asked first, with the slot rules' hours handed along beside it, so the hours are
// worked out again on each read and nothing here has to be kept up to date.
WeekHours AppModel::weekHours() const {
    return AgendaSettings::weekHours(state_, services_.slotRules.weekHours);
}

void AppModel::shiftPeriod(std::int64_t periods) {
    session_->setFocusDay(
        AgendaPeriod::shiftedFocus(session_->agendaMode(), focusedDay(), today(), periods));
}

void AppModel::openDay(CalendarDate day) {
    // Today is stored as no focus at all, which lets the day view follow the date past midnight;
    // another day is pinned as chosen.
    session_->setFocusDay(day == today() ? std::nullopt : std::optional<CalendarDate>(day));
    session_->setAgendaMode(AgendaMode::day);
}

// Asks the store again even for days already held. shownPeriodWritten() does the same work without
// that second asking.
void AppModel::refreshEvents() {
    refreshShownPeriod(true);
}

// Rebuilds the shown period from what is held, then asks for the rest. askHeldAgain sends the
// shown days to the store even when they are held and current. The batch stays open to the end, so
// the writes made by an answer that arrives within the call are gathered too.
void AppModel::refreshShownPeriod(bool askHeldAgain) {
    // The visible and the year events, told as one change.
    const auto batch = agendaChanges_.open();
    // Nothing waits for this: until the calendars are read, the steps below go on with the own
    // events alone, as heldEvents() and the asking methods each check readsCalendars() for
    // themselves.
    if (!readsCalendars())
        readCalendarsAfterFirstFrame();
    const std::vector<CalendarDate> days =
        AgendaPeriod::shownDays(session_->agendaMode(), focusedDay());
    // What is held shows at once; what is not current comes with its reading.
    otherDayEvents_.clear();
    // The list may be empty, and minmax_element would then give end iterators, which must not be
    // dereferenced.
    if (!days.empty()) {
        const auto [first, last] = std::minmax_element(days.begin(), days.end());
        calendarDays_.keepNear(*first, *last);
    }
    showHeldDays(days);
    askShownDays(days, askHeldAgain);
    // Called in every mode, because outside the year mode it is what empties the frieze.
    loadYearEvents();
    // Comes after both askings: a store that answered within the call has filled the days by now,
    // and no wait is started for them.
    followShownReading();
    readAhead();
}

// Replaces the visible events with what is held for these days. eventsOfDay() looks at the visible
// events first, so an empty entry left here for a day is outranked as soon as that day has events.
void AppModel::showHeldDays(const std::vector<CalendarDate>& shown) {
    OwnAgendaEvents::EventsByDay visible = heldEvents(shown);
    // A shown day without events is known to have none, rather than read again alone.
    for (CalendarDate day : shown)
        if (!visible.contains(day))
            otherDayEvents_.emplace(day, DayEvents{});
    setVisibleEvents(std::move(visible));
}

// Puts together what is known for the days without asking for anything, so it may be called from
// within an answer. Calendar days that are not held or hold no events get no entry, and callers
// have to cope with a missing day.
OwnAgendaEvents::EventsByDay AppModel::heldEvents(const std::vector<CalendarDate>& days) const {
    OwnAgendaEvents::EventsByDay events;
    if (readsCalendars()) {
        for (CalendarDate day : days)
            if (const auto* held = calendarDays_.held(day); held && !held->empty())
                events.emplace(day, *held);
        HiddenCalendars::drop(events, hiddenCalendarIds());
    }
    // The own events join after the hidden calendars are dropped, so that filter never touches
    // them, and they are added whether or not the calendars may be read.
    OwnAgendaEvents::add(events, days, state_.events, links_.copyLinks(), ownEventTimes());
    return events;
}

// Keeps at most one listing of the shown period under way, with one further request waiting.
// Stepping from week 1 to 2 to 3 while week 1 is still being listed leaves week 2 replaced by week
// 3, so the store lists only weeks 1 and 3.
void AppModel::askShownDays(const std::vector<CalendarDate>& days, bool askHeldAgain) {
    if (!readsCalendars() || days.empty())
        return;
    // A step to days read since the calendars last changed, or whose reading is under way
    // (read ahead), asks nothing: the store tells every change it finds, its sweeps'
    // included. A step asked before it waits no more.
    if (!askHeldAgain && calendarDays_.toAsk(days).empty()) {
        shownDaysWaiting_.reset();
        return;
    }
    if (isShownListingUnderWay_) {
        shownDaysWaiting_ = ShownDaysAsked{days, askHeldAgain};
        return;
    }
    // Set before the request goes out, since the answer may come within the call itself and has to
    // find the flag raised in order to lower it.
    isShownListingUnderWay_ = true;
    // The revision travels with the request and comes back with its answer, which lets
    // calendarDays_ tell which asking the events belong to.
    const std::int64_t revision = calendarDays_.ask(days);
    // The answer can outlive the model; the guarded pointer turns null when the model is
    // destroyed, and the callback then does nothing.
    QPointer<AppModel> self(this);
    services_.calendar.requestAgendaEvents(
        days, [self, days, revision](CalendarService::EventsByDay events, bool complete) {
            if (!self)
                return;
            self->calendarDaysRead(days, std::move(events), revision, complete);
            // An answer may come in parts. Each part is shown as it arrives, but only the complete
            // one ends the listing and lets the waiting request go.
            if (!complete)
                return;
            self->isShownListingUnderWay_ = false;
            // The flag is already down and the waiting request already taken out when it is asked,
            // otherwise it would only queue itself again. It passes the usual check, so days read
            // in the meantime cost no listing unless they were to be asked again anyway.
            if (auto waiting = std::exchange(self->shownDaysWaiting_, std::nullopt))
                self->askShownDays(waiting->days, waiting->askHeldAgain);
        });
}

// Asks for the days that calendarDays_ still lacks, one request for each run, each with its own
// revision. It neither waits for the shown period's listing nor holds it up. It is const because
// reads such as eventsOfDay() call it.
void AppModel::askCalendarDays(const std::vector<CalendarDate>& days) const {
    if (!readsCalendars())
        return;
    for (const auto& run : CalendarDayReads::runs(calendarDays_.toAsk(days))) {
        const std::int64_t revision = calendarDays_.ask(run);
        QPointer<const AppModel> self(this);
        services_.calendar.requestAgendaEvents(
            run, [self, run, revision](CalendarService::EventsByDay events, bool complete) {
                // The asking is part of a const read, but its answer changes the model, hence the
                // cast. It holds only as long as no AppModel object is itself created const.
                if (self)
                    const_cast<AppModel*>(self.data())
                        ->calendarDaysRead(run, std::move(events), revision, complete);
            });
    }
}

// Takes in every answer for days, in part or complete. The events are stored first, since
// everything after reads them back through heldEvents(). A day that is neither shown nor
// remembered in otherDayEvents_ is just kept for a later read.
void AppModel::calendarDaysRead(const std::vector<CalendarDate>& days,
                                CalendarService::EventsByDay events, std::int64_t revision,
                                bool complete) {
    const auto batch = agendaChanges_.open();
    calendarDays_.answered(days, std::move(events), revision, complete);
    // Worked out anew rather than taken from the request, because the user may have stepped to
    // another period since the days were asked for.
    const std::vector<CalendarDate> shown =
        AgendaPeriod::shownDays(session_->agendaMode(), focusedDay());
    bool showsAny = false, otherDayChanged = false;
    for (CalendarDate day : days) {
        if (std::find(shown.begin(), shown.end(), day) != shown.end()) {
            showsAny = true;
            continue;
        }
        // A day read for a form is told of only when what it holds changed.
        auto other = otherDayEvents_.find(day);
        if (other == otherDayEvents_.end())
            continue;
        // The subscript makes an empty DayEvents when the day has no entry, so a day that lost its
        // last event compares as empty and its readers are told.
        DayEvents now = std::move(heldEvents({day})[day]);
        if (!(now == other->second)) {
            other->second = std::move(now);
            otherDayChanged = true;
        }
    }
    // One shown day among the answered ones is enough to rebuild the whole period, and it is
    // rebuilt once however many there were.
    if (showsAny) {
        showHeldDays(shown);
        followShownReading();
        readAhead();
    }
    if (otherDayChanged)
        agendaChanges_.note();
}

// True while some part of the shown period has never been read. Being held is enough: a day held
// without events is not awaited, nor is a year read before the calendars last changed, so a
// refresh does not bring the loading state back.
bool AppModel::awaitsShownEvents() const {
    if (!readsCalendars())
        return false;
    // What is not held is asked for, by the period's own reading or ahead of a step.
    if (session_->agendaMode() == AgendaMode::year)
        return !yearReadOf(AgendaPeriod::yearWindow(focusedDay()));
    const std::vector<CalendarDate> shown =
        AgendaPeriod::shownDays(session_->agendaMode(), focusedDay());
    return std::any_of(shown.begin(), shown.end(),
                       [&](CalendarDate day) { return !calendarDays_.held(day); });
}

// Decides whether the period can be drawn, waits, or is loading. Events that arrive after 90 ms
// cancel the timer and the period is released complete. If they take 400 ms, it is released at 150
// ms as loading, and at 400 ms the loading ends.
void AppModel::followShownReading() {
    if (!awaitsShownEvents()) {
        releaseShownPeriod();
        setShownPeriodLoading(false);
        return;
    }
    // A period loading already is drawn at once, as is the next one stepped to from it.
    if (!shownPeriodWait_.isActive() && !isShownPeriodLoading_)
        shownPeriodWait_ = services_.clock.startTimerAfter(shownReadingWait, [this] {
            // The loading state is set before the release is told, so whoever draws on that signal
            // already sees that events are still to come.
            setShownPeriodLoading(true);
            emit shownPeriodReleased();
        });
}

void AppModel::setShownPeriodLoading(bool loading) {
    storeObserved(*this, isShownPeriodLoading_, loading, &AppModel::shownPeriodLoadingChanged);
}

// Does nothing unless a wait is running, so a period that never had to wait sends no release.
void AppModel::releaseShownPeriod() {
    if (!shownPeriodWait_.isActive())
        return;
    shownPeriodWait_.cancel();
    emit shownPeriodReleased();
}

// Hands out a reference into the model's own maps. It lasts only until the shown period is
// refreshed or the day's events are replaced, so a caller that keeps the events must copy them, as
// agendaEvents() does.
const DayEvents& AppModel::eventsOfDay(CalendarDate day) const {
    if (auto visible = visibleEvents_.find(day); visible != visibleEvents_.end())
        return visible->second;
    auto other = otherDayEvents_.find(day);
    if (other == otherDayEvents_.end()) {
        // Its whole week is asked for, so that the days a form reads together cost one
        // listing; a store that answers at once holds the day by now.
        askCalendarDays(AgendaPeriod::weekDays(day));
        OwnAgendaEvents::EventsByDay read = heldEvents({day});
        // The day is remembered even when it is still empty. That spares the next read another
        // asking, and it is the entry calendarDaysRead() compares with when the answer arrives;
        // without it a late answer would reach no reader.
        other = otherDayEvents_.emplace(day, std::move(read[day])).first;
    }
    return other->second;
}

// The own events are put together again from the state, while calendar days already held and
// current are not listed again.
void AppModel::shownPeriodWritten() {
    refreshShownPeriod(false);
}

std::set<std::string> AppModel::hiddenCalendarIds() const {
    std::vector<CalendarAccount> accounts;
    // The accounts are fetched from the calendar service only when a source is hidden; otherwise
    // the empty list is passed on.
    if (!device_.hiddenSources.empty())
        accounts = services_.calendar.accounts();
    return HiddenCalendars::ids(device_.hiddenCalendars, device_.hiddenSources, accounts,
                                mainAgendaCalendarId());
}

// The set names what is hidden, so showing a source takes it out. The change is made on a copy and
// goes through the setter, leaving the setter to see the old and the new set apart.
// toggleHiddenCalendar() works the same way.
void AppModel::toggleHiddenSource(const std::string& sourceId, bool shown) {
    std::set<std::string> sources = device_.hiddenSources;
    if (shown)
        sources.erase(sourceId);
    else
        sources.insert(sourceId);
    setHiddenSources(std::move(sources));
}

void AppModel::toggleHiddenCalendar(const std::string& calendarId, bool shown) {
    std::set<std::string> calendars = device_.hiddenCalendars;
    if (shown)
        calendars.erase(calendarId);
    else
        calendars.insert(calendarId);
    setHiddenCalendars(std::move(calendars));
}

// Shows the year at once from the window's last reading, even one made before the calendars
// changed, and asks for a new one when its revision is not the current one.
void AppModel::loadYearEvents() {
    if (session_->agendaMode() != AgendaMode::year) {
        setYearEvents({});
        return;
    }
    const AgendaPeriod::YearWindow window = AgendaPeriod::yearWindow(focusedDay());
    const YearRead* held = yearReadOf(window);
    if (readsCalendars() && !(held && held->revision == calendarsRevision_))
        askYearEvents(window);
    // Looks the reading up again instead of using the pointer above, because an answer that came
    // within the asking may have replaced or moved the entries of yearReads_.
    showYearEvents();
}

// Remembers only the last window asked for, together with the calendars' revision, so repeated
// refreshes of the same year send one request, and a change in the calendars makes it due again.
void AppModel::askYearEvents(const AgendaPeriod::YearWindow& window) {
    if (yearAskedRevision_ == calendarsRevision_ && yearAskedWindow_ == window)
        return;
    // A window read ahead comes with that reading.
    if (yearsAhead_.isUnderWay(window.from, window.to.addingDays(-1), calendarsRevision_))
        return;
    yearAskedWindow_ = window;
    yearAskedRevision_ = calendarsRevision_;
    requestYearEvents(window);
}

void AppModel::requestYearEvents(const AgendaPeriod::YearWindow& window, ListingCallOff callOff) {
    const OwnEventTimes times = ownEventTimes();
    // Noted when asking, not when answered: if the calendars change in between, the reading
    // carries the older number and loadYearEvents() knows to ask again.
    const std::int64_t revision = calendarsRevision_;
    QPointer<AppModel> self(this);
    services_.calendar.requestEvents(
        times.startOfDay(window.from), times.startOfDay(window.to),
        [self, window, revision, callOff](std::vector<AgendaEvent> events, bool complete) {
            if (!self)
                return;
            // The reading ahead is closed before its events are taken in, since yearEventsRead()
            // may start the next one through readAhead().
            if (complete)
                self->yearsAhead_.ended(callOff);
            self->yearEventsRead(window, std::move(events), revision);
        },
        callOff);
}

void AppModel::yearEventsRead(const AgendaPeriod::YearWindow& window,
                              std::vector<AgendaEvent> events, std::int64_t revision) {
    const YearRead* held = yearReadOf(window);
    // A late answer from older calendars must not replace a newer one. An equal revision does
    // replace, which lets the later parts of one answer take the place of the earlier ones.
    if (held && held->revision > revision)
        return;
    std::erase_if(yearReads_, [&](const YearRead& read) { return read.window == window; });
    yearReads_.push_back(YearRead{window, std::move(events), revision});
    keepYearReadsNear();
    // A year that is not on the screen is only kept for a later step to it; nothing is drawn or
    // told.
    if (session_->agendaMode() != AgendaMode::year ||
        !(AgendaPeriod::yearWindow(focusedDay()) == window))
        return;
    const auto batch = agendaChanges_.open();
    showYearEvents();
    followShownReading();
    readAhead();
}

// Finds the window's reading whatever its revision, so callers that need a current one compare it
// themselves. The pointer lasts only until yearReads_ next changes.
const AppModel::YearRead* AppModel::yearReadOf(const AgendaPeriod::YearWindow& window) const {
    for (const YearRead& read : yearReads_)
        if (read.window == window)
            return &read;
    return nullptr;
}

// The year frieze from the calendar events held for the shown window, with the own
// events and things.
void AppModel::showYearEvents() {
    if (session_->agendaMode() != AgendaMode::year)
        return;
    const AgendaPeriod::YearWindow window = AgendaPeriod::yearWindow(focusedDay());
    const OwnEventTimes times = ownEventTimes();
    std::vector<AgendaEvent> calendarEvents;
    if (const YearRead* held = yearReadOf(window); readsCalendars() && held) {
        // The hidden calendars are taken out of a copy. The reading keeps all its events, so
        // showing a calendar again needs no new listing.
        calendarEvents = held->events;
        const std::set<std::string> hidden = hiddenCalendarIds();
        std::erase_if(calendarEvents,
                      [&](const AgendaEvent& event) { return hidden.contains(event.calendarId); });
    }
    const Derived& data = derived();
    setYearEvents(norvalle::yearEvents({std::move(calendarEvents), state_.events,
                                        state_.occurrences, data.linkedIds, data.linkedUids},
                                       window, times));
}

bool AppModel::showsDemoAgenda() const {
    return agendaAccess_ != CalendarService::Access::granted &&
           GridReads::hasOnlyThingEvents(state_);
}

void AppModel::setWeeklyAgenda(std::vector<WeeklyEvent> agenda) {
    if (storeObserved(*this, weeklyAgenda_, std::move(agenda), &AppModel::weeklyAgendaChanged))
        agendaChanges_.note();
}

void AppModel::setMaskedForCapture(bool masked) {
    storeObserved(*this, maskedForCapture_, masked, &AppModel::maskedForCaptureChanged);
}

std::optional<std::string> AppModel::maskedEventTitle() const {
    if (!titlesMasked())
        return std::nullopt;
    return services_.texts.phrases().text("agenda.busy");
}

// Searches the shown period only: an event on a day that was read just for a form is not found
// here.
std::optional<AgendaEvent> AppModel::visibleEvent(const std::string& id) const {
    for (const auto& [day, events] : visibleEvents_)
        for (const AgendaEvent& event : events)
            if (event.id == id)
                return event;
    return std::nullopt;
}

void AppModel::setVisibleEvents(OwnAgendaEvents::EventsByDay events) {
    if (storeObserved(*this, visibleEvents_, std::move(events), &AppModel::visibleEventsChanged))
        agendaChanges_.note();
}

void AppModel::setYearEvents(std::vector<YearEvent> events) {
    // Its observers hear every write; the agenda's, only a change.
    const bool differs = !(yearEvents_ == events);
    storeObserved<Tell::everyWrite>(*this, yearEvents_, std::move(events),
                                    &AppModel::yearEventsChanged);
    if (differs)
        agendaChanges_.note();
}

AgendaPlace::Place AppModel::agendaPlace() const {
    std::optional<CalendarInfo> info;
    if (auto calendarId = mainAgendaCalendarId())
        info = services_.calendar.calendarInfo(*calendarId);
    return AgendaPlace::agendaPlace(info, titlesMasked(), services_.texts.phrases());
}

std::string AppModel::accountTitle(AccountKind kind, const std::string& rawTitle) const {
    return AgendaPlace::accountTitle(kind, rawTitle, titlesMasked(), services_.texts.phrases());
}

void AppModel::setMainAgendaChoice(MainAgendaChoice choice) {
    storeObserved(*this, mainAgendaChoice_, std::move(choice), &AppModel::mainAgendaChoiceChanged);
    mainAgendaChoice_.store(services_.defaults);
    rememberServingCalendar();
}

void AppModel::setMainAgenda(MainAgendaChoice choice) {
    // Read before the choice is stored, because afterwards the former calendar could no longer be
    // found out.
    const auto former = mainAgendaCalendarId();
    setMainAgendaChoice(std::move(choice));
    const auto current = mainAgendaCalendarId();
    moveWaitingCopies();
    std::vector<Occurrence> occurrences;
    occurrences.reserve(state_.occurrences.size());
    for (const auto& [id, record] : state_.occurrences)
        occurrences.push_back(record.value.occurrence);
    std::vector<Event> events;
    for (const auto& [id, record] : state_.events)
        events.push_back(record.value);
    const auto change =
        BookingEvents::afterAgendaChange(former, current, occurrences, events, today());
    if (!change)
        return;
    // The notice names the calendar that now matters to the user: the new one when the change is
    // toSystem, otherwise the one that was left. A calendar without a title gives an empty name.
    const auto& concerned = *change == BookingEvents::AgendaChange::toSystem ? current : former;
    const auto name = concerned ? calendarTitle(*concerned) : std::nullopt;
    setAgendaChangeNotice(AgendaChangeNotice{*change, name.value_or("")});
}

DayEvents AppModel::agendaEvents(CalendarDate day) const {
    const Derived& data = derived();
    DayEvents events = eventsOfDay(day);
    if (data.hiddenIds.empty() && data.hiddenUids.empty())
        return events;
    // An event is left out when either its identifier or its external one is among the hidden; one
    // without an external identifier is judged by the first alone. The events are a copy, so the
    // day's stored events stay whole for bookingEvent().
    events.eraseIf([&](const AgendaEvent& event) {
        return data.hiddenIds.contains(event.eventIdentifier) ||
               (event.externalId && data.hiddenUids.contains(*event.externalId));
    });
    return events;
}

std::vector<GridEvent> AppModel::gridEvents(CalendarDate day) const {
    if (showsDemoAgenda())
        return GridReads::demoBlocks(weeklyAgenda_, day);
    return GridReads::calendarBlocks(agendaEvents(day), maskedEventTitle());
}

// Adds to leftOut and never clears it, so a caller can gather several days in one list. The demo
// agenda adds nothing to it.
std::vector<GridEvent> AppModel::standingGridEvents(CalendarDate day,
                                                    std::vector<CoveredMinutes>& leftOut) const {
    if (showsDemoAgenda())
        return GridReads::demoBlocks(weeklyAgenda_, day);
    const DayEvents events = agendaEvents(day);
    const StandingEvents& standing = events.standing();
    leftOut.insert(leftOut.end(), standing.leftOut.begin(), standing.leftOut.end());
    return GridReads::calendarBlocks(events, standing.places, maskedEventTitle());
}

std::vector<AgendaEvent> AppModel::wholeDayEvents(CalendarDate day) const {
    return GridReads::wholeDay(agendaEvents(day));
}

// Keeps one derived record and rebuilds it when the state, the links, the day or the passing
// revision has moved. Whatever else the build comes to depend on must join this comparison, or
// stale data is served. The reference lasts until the next rebuild.
const Derived& AppModel::derived() const {
    const CalendarDate day = today();
    if (derivedCache_ && derivedCache_->revision == stateRevision_ &&
        derivedCache_->linksRevision == links_.revision() && derivedCache_->today == day &&
        derivedCache_->passingRevision == passingRevision_)
        return *derivedCache_;
    // The stale record lets go of its listing, which the listing's cache may then renew,
    // and hands on its walk over the occurrences, which the new one takes over when the
    // state is the same.
    std::shared_ptr<const OccurrenceScan> occurrences;
    if (derivedCache_)
        occurrences = std::move(derivedCache_->occurrences);
    // At midnight only the day differs, so a walk made for state revision 12 still fits revision
    // 12 and is used again. Once the state is at 13 it no longer fits, and a walk prepared ahead
    // takes its place if there is one.
    if (!occurrences || occurrences->revision != stateRevision_)
        if (auto ahead = takeOccurrenceScanAhead())
            occurrences = std::move(ahead);
    derivedCache_.reset();
    std::shared_ptr<const Listing> current = listing();
    // A default start that cannot be read falls back to 9 * 60 = 540 minutes, nine in the morning.
    const WallTime defaultStart =
        WallTime::read(services_.slotRules.defaultStart).value_or(WallTime{9 * 60});
    derivedCache_ = Derived::build(
        {state_, std::move(current), links_.bookingLinks(), links_.copyLinks(), defaultStart,
         stateRevision_, links_.revision(), day, std::move(occurrences), passingRevision_});
    return *derivedCache_;
}

std::vector<Slot> AppModel::slotsOn(CalendarDate day) const {
    const auto& byDay = derived().slotsByDay;
    auto found = byDay.find(day);
    return found == byDay.end() ? std::vector<Slot>{} : found->second;
}

std::vector<DoneSlot> AppModel::doneSlots(CalendarDate day) const {
    return derived().done.on(day);
}

std::optional<DoneSlot> AppModel::doneSlot(const std::optional<std::string>& occurrenceId) const {
    if (!occurrenceId)
        return std::nullopt;
    return derived().done.of(*occurrenceId);
}

std::optional<DoneSlot> AppModel::latestDoneSlot(const std::string& trackerId) const {
    return derived().done.latest(trackerId);
}

std::optional<AgendaEvent> AppModel::bookingEvent(const std::string& trackerId,
                                                  CalendarDate day) const {
    const auto& bookings = derived().bookingByTracker;
    auto booking = bookings.find(trackerId);
    if (booking == bookings.end())
        return std::nullopt;
    const LinkedEvents::Keys keys = linkedKeys(booking->second.occurrence);
    // Searches eventsOfDay() and not agendaEvents(), since the latter drops the hidden identifiers
    // and could leave out the very event that is linked to the booking.
    return GridReads::linkedEvent(eventsOfDay(day), keys.ids, keys.uids);
}

LinkedEvents::Keys AppModel::linkedKeys(const Occurrence& occurrence) const {
    return LinkedEvents::ofOccurrence(occurrence, state_, links_.bookingLinks(),
                                      links_.copyLinks());
}

// A booking can name a tracker that the state does not hold; the answer is then empty.
std::optional<Tracker> AppModel::trackerOfBooking(const OpenBooking& booking) const {
    auto tracker = state_.trackers.find(booking.trackerId);
    return tracker == state_.trackers.end() ? std::nullopt
                                            : std::optional<Tracker>(tracker->second.value);
}

std::optional<Entry> AppModel::entry(const std::optional<std::string>& trackerId) const {
    if (!trackerId)
        return std::nullopt;
    const Entry* found = listing()->entry(*trackerId);
    return found ? std::optional<Entry>(*found) : std::nullopt;
}

std::optional<Cycle> AppModel::nextCycle(const std::string& trackerId) const {
    // The listing is held for the whole method, so the iterator into it stays valid even if the
    // model's cache lets go of it.
    const std::shared_ptr<const Listing> current = listing();
    auto found = current->nextTimes.find(trackerId);
    return found == current->nextTimes.end() ? std::nullopt : std::optional<Cycle>(found->second);
}

std::vector<std::vector<ProjectedWindow>>
AppModel::projectedWindows(const std::vector<const Tracker*>& trackers,
                           CalendarDate through) const {
    // Now read once; the index is made here, before the workers read it.
    const LocalDateTime moment = now();
    const ThingIndex& index = thingIndex();
    // Every tracker is worked out against the same moment, so a midnight passing during the work
    // cannot split the result. The callback refers to locals of this method and must only read
    // them, and it may not be kept beyond this call.
    return projections_.windows(trackers, through, stateRevision_, moment.date,
                                [&](const Tracker& tracker, EngineInput& input) {
                                    index.fillInput(tracker, moment.date, moment, input);
                                });
}

} // namespace norvalle
