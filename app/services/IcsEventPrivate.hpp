#pragma once

// The libical side of an event file: the private part of IcsEvent and the helpers its
// implementation files share. Private to that implementation (included by .cpp files
// only), so that libical stays out of every public header.

#include "app/services/IcsEvent.hpp"
#include "app/services/IcsRuleSteps.hpp"
#include "app/services/IcsTimePrivate.hpp"
#include "app/services/IcsUnreadLines.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <libical/ical.h>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace norvalle {

namespace ics {

inline const Instant farPast = instantFromSeconds(-62135596800); // 0001-01-01
// Past every wall time of year 9999, in every zone: an end that lists all of them.
inline const Instant farFuture = instantFromSeconds(253402387200); // 10000-01-02 UTC

struct FreeComponent {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, FreeComponent>;

// libical's reading of `text`, none when nothing reads. It is given the quiet text
// (IcsQuietText), so that nothing is printed to standard error; `complaints`, when given,
// gets what libical would have printed.
Component parsed(const std::string& text, std::vector<std::string>* complaints = nullptr);

// The calendar of a parsed text: the calendars of a file that holds several (RFC 5545
// §3.4) joined into one, the first one's properties kept; the events of a calendar sent to
// call off (METHOD:CANCEL) read as called off.
Component oneCalendar(Component root);
std::vector<icalproperty*> propertiesOf(icalcomponent* component, icalproperty_kind kind);
std::vector<icalcomponent*> componentsOf(icalcomponent* root, icalcomponent_kind kind);
// How many event components of each UID the calendar holds at any depth (another reader
// may take one nested in another component for an event).
std::unordered_map<std::string, std::size_t> eventComponentsAtAnyDepth(icalcomponent* root);
void removeAll(icalcomponent* component, icalproperty_kind kind);
icaltimetype utcNow();
// Marks the component as changed now (LAST-MODIFIED and DTSTAMP).
void stamp(icalcomponent* component);
// Replaces the text property of `kind`; none removes it.
void setText(icalcomponent* component, icalproperty_kind kind,
             const std::optional<std::string>& text);
std::optional<std::string> textOf(icalcomponent* component, icalproperty_kind kind);
bool hasRecurrenceId(icalcomponent* component);
std::string uidOf(icalcomponent* component);
// Whether the component has a DTSTART that names a real day.
bool validStart(icalcomponent* component);
// The STATUS the component writes, read for an event; none when it writes none.
std::optional<EventStatus> statusOf(icalcomponent* component);
// Writes `status` as STATUS; confirmed as none, as a file that says nothing reads.
void setStatus(icalcomponent* component, EventStatus status);
// Whether a changed occurrence holds for every later one too (RANGE=THISANDFUTURE).
bool rulesLaterOccurrences(icalcomponent* change);
// The SEQUENCE the component writes; 0 when it writes none.
std::int64_t sequenceOf(icalcomponent* component);
// What orders two versions of one component (RFC 5546 §2.1.5): the higher SEQUENCE, then
// the later DTSTAMP (seconds since 1970; one without DTSTAMP is the oldest of its SEQUENCE).
std::tuple<std::int64_t, std::int64_t> revisionOf(icalcomponent* component);
// The end of a timed occurrence that starts at `start` and lasts `duration`, its days
// and weeks counted on the clock of `form` (see IcsEventOccurrences.cpp).
Instant endAfter(Instant start, const icaldurationtype& duration, const IcsTimeForm& form,
                 icalcomponent* root, const DayBridge& calendar);

} // namespace ics

// The libical side of an event: its calendar component and how to read and change it.
struct IcsEvent::Parts {
    ics::Component root;
    DayBridge calendar;
    IcsUnreadLines unread;

    Parts(ics::Component root, DayBridge calendar, IcsUnreadLines unread)
        : root(std::move(root)), calendar(std::move(calendar)), unread(std::move(unread)) {}
    Parts(const Parts& other)
        : root(icalcomponent_new_clone(other.root.get())), calendar(other.calendar),
          unread(other.unread) {}

    // Why these components do not read as the event `uid`; empty when they do.
    std::string problem(const std::string& uid) const;
    std::string written(icalcomponent* component) const;
    std::string text() const;
    std::string componentsText() const;
    // The series; none when the file holds only changed occurrences of it, each then read
    // as an event of its own.
    icalcomponent* master() const;
    // The series, else the first changed occurrence: the component that names the event.
    icalcomponent* lead() const;
    std::vector<icalcomponent*> changed() const;
    icalcomponent* changedAt(Instant originalStart) const;
    // Of the versions of the series (components without RECURRENCE-ID) and of each changed
    // occurrence (components of one RECURRENCE-ID), keeps the newest (revisionOf), the
    // last written among equals, and takes the others out of the event.
    void dropSupersededVersions();
    std::vector<std::pair<Instant, icalcomponent*>> changedByStart() const;
    std::string uid() const;
    bool repeats() const;
    IcsTimeForm form() const;
    Instant instantOf(icalproperty* property) const;
    // The original start an EXDATE, RDATE or RECURRENCE-ID names. The starts of a series
    // of whole days are days: a time of day written there in a zone, or floating, names
    // the day written, whatever the zone the days are read in.
    Instant originalStartOf(icalproperty* property, bool wholeDaySeries) const;
    bool isWholeDaySeries() const { return form().kind == IcsTimeForm::Kind::date; }
    // The instant of a component's DTEND: one written without a zone under a start in a
    // zone is read in the start's zone.
    Instant endOf(icalproperty* end, icalproperty* start) const;
    // The last instant a rule's UNTIL lets a start stand at. A date under a timed start
    // holds its whole day, in the start's own zone.
    Instant untilOf(const icaltimetype& until, const IcsTimeForm& startForm) const;
    // What EXDATE leaves out of a series: starts, and, for a timed series, whole days
    // (written as dates) on the clock of its start, each [first instant, next day's).
    // Each sorted.
    struct LeftOut {
        std::vector<Instant> starts;
        std::vector<std::pair<Instant, Instant>> days;
    };
    bool isExcluded(const LeftOut& excluded, Instant instant) const;
    // The instants of the day `date` names on the clock of the series' start.
    std::pair<Instant, Instant> dayOnSeriesClock(const icaltimetype& date) const;
    // The left-out starts (EXDATE) and the added ones (RDATE), each sorted: read once, when
    // first asked for, and again after they change. A series may list tens of thousands,
    // each read through ICU. An added start written as a period (VALUE=PERIOD) lasts the
    // period's length, in a timed series.
    struct ListedStarts {
        LeftOut excluded;
        std::vector<Instant> added;
        std::vector<std::pair<Instant, std::chrono::seconds>> periods;
        // Set when the starts are read (no member initializer: clang then takes the
        // nested struct as not default-constructible within its enclosing class).
        std::chrono::seconds longestPeriod;
    };
    const ListedStarts& listedStarts() const;
    const LeftOut& excluded() const { return listedStarts().excluded; }
    // The length of an RDATE written as a period: to its end, or for its duration; none
    // for a date or a time.
    std::optional<std::chrono::seconds> periodLengthOf(icalproperty* rdate) const;
    // The wall seconds, in a start's form, that a walk of rules covers for [from, to).
    struct WallSpan {
        std::int64_t from;
        std::int64_t to;
    };
    WallSpan wallSpan(Instant from, Instant to, const IcsTimeForm& form) const;
    void walkRule(icalproperty* rule, Instant from, Instant to, IcsRuleSteps& steps,
                  const std::function<bool(Instant)>& visit) const;
    std::vector<Instant> ruleStarts(icalproperty* rule, Instant from, Instant to,
                                    std::size_t enough, Instant countFrom, const LeftOut& excluded,
                                    IcsRuleSteps& steps) const;
    // The rule's starts before `originalStart`; none when they are too many to count.
    std::optional<std::int64_t> ruleCountBefore(icalproperty* rule, Instant originalStart) const;
    std::vector<Instant> starts(Instant from, Instant to, std::size_t enough, Instant countFrom,
                                const LeftOut& excluded, IcsRuleSteps& steps) const;
    StoreEvent occurrenceFrom(icalcomponent* component, Instant originalStart, Instant start) const;
    // The occurrence a changed occurrence's component gives, at its own start.
    StoreEvent changedOccurrence(icalcomponent* change, Instant originalStart) const;
    // A run of original starts whose occurrences one component gives: the series' own
    // until its first change that holds for every later occurrence, then each such change
    // until the next. An occurrence of the run takes the component's values and length,
    // its start moved as the component's own start was moved from its original start (by
    // whole days when the component is written in days).
    struct Stretch {
        Instant from;
        icalcomponent* values;
        std::chrono::seconds shift{0};
        std::int64_t dayShift = 0;
        std::chrono::seconds length{0};
        bool wholeDays = false;
        // Its length counts days (a DURATION of days or weeks), whose hours change
        // across a clock change: `length` is that of its first occurrence.
        bool nominalLength = false;
    };
    Stretch stretchOf(icalcomponent* component, Instant originalStart) const;
    std::vector<Stretch>
    stretches(const std::vector<std::pair<Instant, icalcomponent*>>& changesByStart) const;
    static const Stretch& stretchAt(const std::vector<Stretch>& stretches, Instant originalStart);
    Instant movedStart(const Stretch& stretch, Instant originalStart) const;
    // The occurrence the series gives at `originalStart` with the values of `stretch`;
    // an added start written as a period lasts the period's length.
    StoreEvent seriesOccurrence(const Stretch& stretch, Instant originalStart) const;
    std::vector<StoreEvent> occurrences(Instant from, Instant to, IcsRuleSteps& steps,
                                        bool& cut) const;
    std::optional<StoreEvent> occurrence(Instant originalStart, const LeftOut& excluded,
                                         IcsRuleSteps& steps) const;
    std::optional<StoreEvent> first(IcsRuleSteps& steps) const;
    SeriesReach reach(IcsRuleSteps& steps) const;
    // The form `write` gives the start of a component: days for a whole-day event, else
    // the form of the series (of the component itself when it is the series), UTC in
    // place of days.
    IcsTimeForm writtenForm(icalcomponent* component, bool isAllDay) const;
    void write(icalcomponent* component, const StoreEvent& event) const;
    void dropUnreadLines(icalcomponent* component) const;
    // Drops the kept inline attachments of the component.
    void dropInlineAttachments(icalcomponent* component) const;
    void setAll(const StoreEvent& event, Instant originalStart);
    void setOccurrence(const StoreEvent& event, Instant originalStart);
    void exclude(Instant originalStart);
    void handOverLaterOccurrences(icalcomponent* change, Instant originalStart);
    void endBefore(Instant originalStart);
    std::unique_ptr<Parts> restFrom(Instant originalStart, const std::string& uid,
                                    const StoreEvent& event) const;
    // How the times of a series move with its start: written from `from` to `to`, each
    // time moves by as much wall time (or as many days) in the series' forms, so that a
    // time the old rule gave lands on the one the moved rule gives, across clock changes
    // too. A time of the old form is read in it; the moved one takes the kind of `like`.
    struct StartMove {
        IcsTimeForm from;
        IcsTimeForm to;
        icaltimetype like;
        std::int64_t wallShift = 0;
        // Whether the series turns from days to times or back.
        bool changesKind() const {
            return (from.kind == IcsTimeForm::Kind::date) != (to.kind == IcsTimeForm::Kind::date);
        }
    };
    // The move of the series' start from `originalStart` to where `write` puts `event`.
    StartMove startMove(Instant originalStart, const StoreEvent& event) const;
    Instant moved(const StartMove& move, Instant instant) const;
    void removeTimesFrom(icalproperty_kind kind, Instant from, bool before);
    // Moves each time of `kind` (EXDATE, RDATE) of the series, kept in its own form unless
    // the series changes kind.
    void moveTimes(icalproperty_kind kind, const StartMove& move);
    void moveUntil(const StartMove& move);
    void removeChanged(Instant from, bool before);
    // Gives the changed occurrences `changes` (by original start) to the series as now
    // written, whose occurrence `originalStart` an edit turned from `before` into `after`.
    void carryChanges(const std::vector<std::pair<Instant, icalcomponent*>>& changes,
                      const StartMove& move, Instant originalStart, const StoreEvent& before,
                      const StoreEvent& after);

    // Used only through listedStarts(): whoever reads the event holds it alone.
    mutable std::optional<ListedStarts> listed;
};

} // namespace norvalle
