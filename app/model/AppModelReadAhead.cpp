// The model's reading ahead: the calendar events of the periods a step can reach from the
// one shown, read on the store's worker before the step, and called off once a step
// elsewhere no longer reaches them.
#include "app/model/AppModel.hpp"
#include "app/model/agenda/AgendaPeriod.hpp"
#include "app/model/session/AppSession.hpp"

#include <QPointer>
#include <algorithm>

namespace norvalle {
namespace {

// The year windows kept read: the one shown and one on either side.
constexpr std::size_t keptYearReads = 3;

} // namespace

// Day readings and year readings are tracked apart, in daysAhead_ and yearsAhead_, and each pass
// calls off the kind that the current mode does not use before asking for its own. Switching from
// days to year therefore leaves no day reading under way, and the reverse holds too.
void AppModel::readAhead() {
    const AgendaMode mode = session_->agendaMode();
    const CalendarDate focused = focusedDay();
    const auto near = AgendaPeriod::neighbourFocuses(mode, focused, today());
    if (mode == AgendaMode::year) {
        // A day reading was also noted in calendarDays_ when asked, so calling it off takes a
        // second step: the ask is withdrawn with the revision it was made under. Year readings
        // have no such note here.
        for (const ReadsAhead::Reading& off : daysAhead_.callOffAll())
            calendarDays_.unask(off.first, off.last, off.revision);
        readYearsAhead(AgendaPeriod::yearWindow(focused),
                       {AgendaPeriod::yearWindow(near[0]), AgendaPeriod::yearWindow(near[1])});
        return;
    }
    yearsAhead_.callOffAll();
    readDaysAhead(AgendaPeriod::shownDays(mode, focused),
                  {AgendaPeriod::shownDays(mode, near[0]), AgendaPeriod::shownDays(mode, near[1])});
}

void AppModel::readDaysAhead(const std::vector<CalendarDate>& shown,
                             const std::array<std::vector<CalendarDate>, 2>& near) {
    // front() and back() below need at least one day; the neighbouring periods get no such check
    // and must not be empty.
    if (shown.empty())
        return;
    // The span runs from the earliest to the latest day of all three periods: with 8 to 14 shown
    // and 1 to 7 and 15 to 21 beside it, from is 1 and to is 21.
    CalendarDate from = shown.front(), to = shown.back();
    for (const auto& days : near) {
        from = std::min(from, days.front());
        to = std::max(to, days.back());
    }
    for (const ReadsAhead::Reading& off :
         daysAhead_.callOffBeyond(from, to, calendarDays_.revision()))
        calendarDays_.unask(off.first, off.last, off.revision);
    // The period shown is read first: what is read ahead never delays it.
    if (!readsCalendars() || !calendarDays_.readSinceChange(shown))
        return;
    for (const auto& days : near) {
        for (const auto& run : CalendarDayReads::runs(calendarDays_.toAsk(days))) {
            const std::int64_t revision = calendarDays_.ask(run);
            const ListingCallOff callOff = daysAhead_.asked(run.front(), run.back(), revision);
            // The answer may come after the model is destroyed; the guarded pointer is then null
            // and the answer is dropped.
            QPointer<AppModel> self(this);
            services_.calendar.requestAgendaEvents(
                run,
                [self, run, revision, callOff](CalendarService::EventsByDay events, bool complete) {
                    if (!self)
                        return;
                    // An incomplete answer does not end the reading in daysAhead_, yet its events
                    // are still handed on, with the flag.
                    if (complete)
                        self->daysAhead_.ended(callOff);
                    self->calendarDaysRead(run, std::move(events), revision, complete);
                },
                callOff);
        }
    }
}

void AppModel::readYearsAhead(const AgendaPeriod::YearWindow& shown,
                              const std::array<AgendaPeriod::YearWindow, 2>& near) {
    const CalendarDate from = std::min({shown.from, near[0].from, near[1].from});
    // A window's to is the day after its last: a to of 1 January gives 31 December.
    const CalendarDate last = std::max({shown.to, near[0].to, near[1].to}).addingDays(-1);
    yearsAhead_.callOffBeyond(from, last, calendarsRevision_);
    keepYearReadsNear();
    // A held read from an older calendars revision counts as missing, so its window is asked for
    // again.
    auto isCurrent = [&](const AgendaPeriod::YearWindow& window) {
        const YearRead* held = yearReadOf(window);
        return held && held->revision == calendarsRevision_;
    };
    if (!readsCalendars() || !isCurrent(shown))
        return;
    for (const AgendaPeriod::YearWindow& window : near) {
        const CalendarDate windowLast = window.to.addingDays(-1);
        if (isCurrent(window) ||
            yearsAhead_.isUnderWay(window.from, windowLast, calendarsRevision_))
            continue;
        requestYearEvents(window, yearsAhead_.asked(window.from, windowLast, calendarsRevision_));
    }
}

// Outside year mode just the size limit applies: five held reads lose the two at the front.
void AppModel::keepYearReadsNear() {
    if (session_->agendaMode() == AgendaMode::year) {
        const CalendarDate focused = focusedDay();
        const auto near = AgendaPeriod::neighbourFocuses(AgendaMode::year, focused, today());
        const std::array windows{AgendaPeriod::yearWindow(focused),
                                 AgendaPeriod::yearWindow(near[0]),
                                 AgendaPeriod::yearWindow(near[1])};
        std::erase_if(yearReads_, [&](const YearRead& read) {
            return std::find(windows.begin(), windows.end(), read.window) == windows.end();
        });
    }
    while (yearReads_.size() > keptYearReads)
        yearReads_.erase(yearReads_.begin());
}

} // namespace norvalle
