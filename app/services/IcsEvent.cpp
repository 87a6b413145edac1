/*
 * Turns a calendar text into events, one per UID, and events back into text. parseAll parses the
 * text, gathers its VEVENTs by UID, gives each UID a Parts with a calendar of its own, drops
 * superseded versions there and keeps the event only if `problem` finds nothing. The public
 * methods pass their work on to Parts, whose `root` owns the libical components that the raw
 * pointers name. Times become instants with the help of `root`, because a zone may be defined in
 * the file itself; listed and left-out starts are worked out once and kept.
 */
#include "app/services/IcsCostlyZones.hpp"
#include "app/services/IcsDateLists.hpp"
#include "app/services/IcsEventPrivate.hpp"
#include "app/services/IcsInlineAttachments.hpp"
#include "app/services/IcsQuietText.hpp"
#include "app/services/IcsRuleRefusal.hpp"
#include "app/services/IcsUidLines.hpp"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace norvalle {

using namespace ics;

namespace {

// libical leaves an X-LIC-ERROR property where it could not read a line, in the component that
// held it, so the inner components are searched as well.
bool hasErrors(icalcomponent* component) {
    if (icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY))
        return true;
    for (auto* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); inner;
         inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        if (hasErrors(inner))
            return true;
    return false;
}

// Left in the tree, these properties would be written out with the event's text.
void removeErrors(icalcomponent* component) {
    removeAll(component, ICAL_XLICERROR_PROPERTY);
    for (auto* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); inner;
         inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        removeErrors(inner);
}

// The calendar of `written`, with every date its EXDATE and RDATE lines list, the lines
// libical cannot read kept in `unread` and no error property left in it. Its inline
// attachments are never parsed: kept in `unread` too, or left out. `complaints` gets what
// libical would have printed about it.
Component parsedCalendar(const std::string& written, bool keepUnread, IcsUnreadLines& unread,
                         std::vector<std::string>& complaints) {
    // Only a reading that will not be written back may lose its attachments; otherwise they stay
    // in the text until `unread.mark` sets them aside.
    auto withoutAttachments = keepUnread ? std::nullopt : icsWithoutInlineAttachments(written);
    const auto& read = withoutAttachments ? *withoutAttachments : written;
    auto oneALine = icsDatesOneALine(read);
    // The dates are split before anything is marked, so that marking works on the same text that
    // libical is given.
    const auto& text = oneALine ? *oneALine : read;
    // Marking costs a parse per line: only files with something unread, or with inline
    // attachments to keep aside, pay for it.
    bool marks = keepUnread && icsHoldsInlineAttachment(text);
    // A text with attachments to keep is not parsed here, as it would be parsed with them in it.
    // Its complaints then come from icsQuietText directly.
    Component root = marks ? Component() : parsed(text, &complaints);
    if (marks)
        complaints = icsQuietText(text).complaints;
    // Reached either with a first parse that met errors or with none made yet. The second parse
    // reports no complaints, so those kept are about the text before marking.
    if ((root && keepUnread && hasErrors(root.get())) || marks) {
        auto marked = unread.mark(text);
        root = parsed(marked);
    }
    if (root)
        removeErrors(root.get());
    return oneCalendar(std::move(root));
}

// A calendar with the properties of `root`, and clones of its time zones `zones` and
// of `events`.
Component calendarHolding(icalcomponent* root, const std::vector<icalcomponent*>& zones,
                          const std::vector<icalcomponent*>& events) {
    // Everything is cloned, because `root` has to stay whole for the UIDs that follow.
    Component own(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    for (auto* property = icalcomponent_get_first_property(root, ICAL_ANY_PROPERTY); property;
         property = icalcomponent_get_next_property(root, ICAL_ANY_PROPERTY))
        icalcomponent_add_property(own.get(), icalproperty_new_clone(property));
    for (auto* zone : zones)
        icalcomponent_add_component(own.get(), icalcomponent_new_clone(zone));
    for (auto* event : events)
        icalcomponent_add_component(own.get(), icalcomponent_new_clone(event));
    return own;
}

// Notes each time zone that the times of `events` name and that neither the system nor
// the file knows: their times read as floating.
void noteUnknownZones(icalcomponent* root, const std::vector<icalcomponent*>& events,
                      std::vector<std::string>& cautions) {
    static constexpr icalproperty_kind timed[] = {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY,
                                                  ICAL_EXDATE_PROPERTY, ICAL_RDATE_PROPERTY,
                                                  ICAL_RECURRENCEID_PROPERTY};
    // A set, so that a zone named by thousands of times is noted once.
    std::set<std::string> named;
    for (auto* event : events)
        for (auto kind : timed)
            for (auto* property = icalcomponent_get_first_property(event, kind); property;
                 property = icalcomponent_get_next_property(event, kind))
                if (auto form = icsTimeFormOf(property); form.kind == IcsTimeForm::Kind::zoned)
                    named.insert(std::move(form.tzid));
    for (auto& tzid : named)
        if (!icsKnowsZone(tzid, root))
            cautions.push_back("reads the times of the time zone " + tzid +
                               ", which neither the system nor the file defines, as floating");
}

// Notes each repeating rule of `master` that is not followed (see icsRuleRefusal).
void noteRefusedRules(icalcomponent* master, const std::string& uid,
                      std::vector<std::string>& cautions) {
    auto start = icsTimeOf(icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY));
    for (auto* property : propertiesOf(master, ICAL_RRULE_PROPERTY)) {
        auto rule = icalproperty_get_rrule(property);
        auto refusal = icsRuleRefusal(rule, start);
        if (!refusal)
            continue;
        // The `_r` form hands over a buffer of its own, which is freed below once its text is in
        // the caution.
        char* written = icalrecurrencetype_as_string_r(&rule);
        cautions.push_back("skips the repeating rule " + std::string(written ? written : "") +
                           " of " + uid + ", " + *refusal);
        icalmemory_free_buffer(written);
    }
}

} // namespace

// This and the members below are defined here, where Parts is a complete type, which unique_ptr
// needs to destroy it.
IcsEvent::IcsEvent(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// The copy gets its own Parts, so a change to one event does not replace the other's. An event
// moved from holds none and can only be assigned to or destroyed.
IcsEvent::IcsEvent(const IcsEvent& other) : parts_(std::make_unique<Parts>(*other.parts_)) {}
IcsEvent::IcsEvent(IcsEvent&&) noexcept = default;
IcsEvent& IcsEvent::operator=(IcsEvent&&) noexcept = default;
IcsEvent::~IcsEvent() = default;

// Gives one reading per UID, in the order the UIDs first appear. When the text as a whole is of no
// use the result is empty and `reason` says why; an event that cannot be used has the reason in
// its own reading, and the others still load.
std::vector<IcsEventReading> IcsEvent::parseAll(const std::string& text, const DayBridge& calendar,
                                                bool forWriting, std::string& reason,
                                                std::vector<std::string>& cautions,
                                                std::vector<std::string>& complaints) {
    IcsUnreadLines unread;
    auto root = parsedCalendar(text, forWriting, unread, complaints);
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
        reason = "holds no calendar";
        return {};
    }
    auto events = componentsOf(root.get(), ICAL_VEVENT_COMPONENT);
    if (events.empty()) {
        reason = "holds no event";
        return {};
    }
    // Before the costly zones, which this may take out as floating: those are said once.
    noteUnknownZones(root.get(), events, cautions);
    for (auto& caution : readCostlyZonesAtFixedOffsets(root.get()))
        cautions.push_back(std::move(caution));
    // The components of each UID, gathered in one pass: a file may hold thousands.
    std::vector<std::string> uids;
    // The map has no order of its own, so `uids` keeps the file's: a UID is added when its list is
    // still empty.
    std::unordered_map<std::string, std::vector<icalcomponent*>> componentsOfUid;
    for (auto* event : events) {
        auto uid = uidOf(event);
        auto& own = componentsOfUid[uid];
        if (own.empty())
            uids.push_back(uid);
        own.push_back(event);
    }
    // Counted before the loop, which may move `root` away and drops superseded versions.
    auto atAnyDepth = eventComponentsAtAnyDepth(root.get());
    std::vector<IcsEventReading> readings;
    // Taken after the costly zones were changed, so that the clones carry the fixed offsets too.
    auto zones = componentsOf(root.get(), ICAL_VTIMEZONE_COMPONENT);
    for (auto& uid : uids) {
        auto parts = std::make_unique<Parts>(Component(), calendar, unread);
        // A sole UID takes the calendar itself, which spares the clones and keeps whatever else it
        // holds. `root` is null afterwards, but the loop has no further turn.
        if (uids.size() == 1)
            parts->root = std::move(root);
        else
            parts->root = calendarHolding(root.get(), zones, componentsOfUid[uid]);
        // The superseded versions are left out of the event, and so of what it writes;
        // `components` counts them, as the file's pieces do.
        parts->dropSupersededVersions();
        // `problem` runs after the drop, so an unreadable start in a superseded version does not
        // refuse the event. With a sole UID the drop may have freed components that
        // `componentsOfUid` still lists: only the size of that list may be read here.
        IcsEventReading reading{uid, std::nullopt, parts->problem(uid), componentsOfUid[uid].size(),
                                atAnyDepth[uid]};
        if (reading.reason.empty()) {
            // Before the move below, which leaves `parts` empty.
            noteRefusedRules(parts->master(), uid, cautions);
            reading.event = IcsEvent(std::move(parts));
        }
        readings.push_back(std::move(reading));
    }
    return readings;
}

// An empty result means the event can be used. One unreadable start, of the series or of a changed
// occurrence, refuses the whole event, since later readings take the starts as valid.
std::string IcsEvent::Parts::problem(const std::string& uid) const {
    if (uid.empty())
        return "an event has no UID";
    // Changed occurrences alone read each as an event of its own.
    auto* master = this->master();
    if (master && !validStart(master))
        return "the event " + uid + " has no readable start";
    for (auto* change : changed())
        if (!validStart(change))
            return "a changed occurrence of " + uid + " has no readable start";
    return {};
}

IcsEvent IcsEvent::make(const std::string& uid, const StoreEvent& event,
                        const DayBridge& calendar) {
    Component root(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(root.get(), icalproperty_new_prodid("-//Norvalle//Norvalle//EN"));
    auto* master = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_set_uid(master, uid.c_str());
    icalcomponent_add_property(master, icalproperty_new_created(utcNow()));
    // From here `root` owns the master. The pointer stays good when `root` moves into the Parts,
    // as only ownership moves and not the component.
    icalcomponent_add_component(root.get(), master);
    auto parts = std::make_unique<Parts>(std::move(root), calendar, IcsUnreadLines());
    parts->write(master, event);
    setStatus(master, event.status);
    return IcsEvent(std::move(parts));
}

std::string IcsEvent::text() const {
    return parts_->text();
}

std::string IcsEvent::componentsText() const {
    return parts_->componentsText();
}

std::string IcsEvent::uid() const {
    return parts_->uid();
}

bool IcsEvent::repeats() const {
    return parts_->repeats();
}

// False for an event that came with changed occurrences alone.
bool IcsEvent::hasSeries() const {
    return parts_->master() != nullptr;
}

// The series' SEQUENCE and DTSTAMP, in the order in which revisions compare. A DTSTAMP that is
// missing or null gives the lowest 64-bit number, so it loses to any other at the same SEQUENCE.
std::optional<std::pair<std::int64_t, std::int64_t>> IcsEvent::seriesRevision() const {
    auto* master = parts_->master();
    if (!master)
        return std::nullopt;
    auto [sequence, stamp] = revisionOf(master);
    return std::pair(sequence, stamp);
}

std::vector<StoreEvent> IcsEvent::occurrences(Instant from, Instant to, IcsRuleSteps& steps,
                                              bool& cut) const {
    return parts_->occurrences(from, to, steps, cut);
}

// The occurrences of all time, walked with steps of its own; whether the walk was cut short is not
// passed on.
std::vector<StoreEvent> IcsEvent::stillOccurrences() const {
    IcsRuleSteps steps;
    bool cut = false;
    return parts_->occurrences(farPast, farFuture, steps, cut);
}

SeriesReach IcsEvent::reach(IcsRuleSteps& steps) const {
    return parts_->reach(steps);
}

std::optional<StoreEvent> IcsEvent::first(IcsRuleSteps& steps) const {
    return parts_->first(steps);
}

std::optional<StoreEvent> IcsEvent::occurrence(Instant originalStart, IcsRuleSteps& steps) const {
    return parts_->occurrence(originalStart, parts_->excluded(), steps);
}

void IcsEvent::setAll(const StoreEvent& event, Instant originalStart) {
    parts_->setAll(event, originalStart);
}

void IcsEvent::setOccurrence(const StoreEvent& event, Instant originalStart) {
    parts_->setOccurrence(event, originalStart);
}

void IcsEvent::exclude(Instant originalStart) {
    parts_->exclude(originalStart);
}

void IcsEvent::endBefore(Instant originalStart) {
    parts_->endBefore(originalStart);
}

IcsEvent IcsEvent::restFrom(Instant originalStart, const std::string& uid,
                            const StoreEvent& event) const {
    return IcsEvent(parts_->restFrom(originalStart, uid, event));
}

// The text of one component or of the whole calendar. `restore` comes last, on the finished text,
// to put back the lines that were set aside before parsing. The buffer belongs to this method, and
// a null one reads as empty text.
std::string IcsEvent::Parts::written(icalcomponent* component) const {
    char* buffer = icalcomponent_as_ical_string_r(component);
    std::string text = buffer ? buffer : "";
    icalmemory_free_buffer(buffer);
    return unread.restore(withUidsAsRead(component, text));
}

// The event's own components one after another, without the calendar around them or its time
// zones.
std::string IcsEvent::Parts::componentsText() const {
    std::string text;
    auto uid = this->uid();
    for (auto* component : componentsOf(root.get(), ICAL_VEVENT_COMPONENT))
        if (uidOf(component) == uid)
            text += written(component);
    return text;
}

std::string IcsEvent::Parts::text() const {
    return written(root.get());
}

// The first VEVENT without a RECURRENCE-ID, which is the series or a single event; null when there
// are only changed occurrences. Once dropSupersededVersions has run there is at most one.
icalcomponent* IcsEvent::Parts::master() const {
    for (auto* component = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
         component; component = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        if (!hasRecurrenceId(component))
            return component;
    return nullptr;
}

// The changed occurrences in file order. Those with a UID other than the lead's are passed over.
// It is a list of its own, so callers may remove components while they go through it.
std::vector<icalcomponent*> IcsEvent::Parts::changed() const {
    std::vector<icalcomponent*> found;
    auto uid = this->uid();
    for (auto* component = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
         component; component = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        if (hasRecurrenceId(component) && uidOf(component) == uid)
            found.push_back(component);
    return found;
}

// The component that speaks for the event: its UID and the form of its times are read from here.
// Without a series the first changed occurrence takes that place.
icalcomponent* IcsEvent::Parts::lead() const {
    if (auto* master = this->master())
        return master;
    return icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
}

// Compares instants, not written times, so different spellings of one start match:
// 20240701T080000Z finds the change whose RECURRENCE-ID is 20240701T100000 in Europe/Berlin, two
// hours ahead in summer. Null when that occurrence has not been changed.
icalcomponent* IcsEvent::Parts::changedAt(Instant originalStart) const {
    bool wholeDays = isWholeDaySeries();
    for (auto* component : changed())
        if (originalStartOf(icalcomponent_get_first_property(component, ICAL_RECURRENCEID_PROPERTY),
                            wholeDays) == originalStart)
            return component;
    return nullptr;
}

std::string IcsEvent::Parts::uid() const {
    return uidOf(lead());
}

// Dates listed by RDATE make a series even without a rule. Changed occurrences alone do not
// repeat.
bool IcsEvent::Parts::repeats() const {
    auto* master = this->master();
    return master && (icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY) ||
                      icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY));
}

IcsTimeForm IcsEvent::Parts::form() const {
    auto* start = icalcomponent_get_first_property(lead(), ICAL_DTSTART_PROPERTY);
    return start ? icsTimeFormOf(start) : IcsTimeForm{};
}

Instant IcsEvent::Parts::instantOf(icalproperty* property) const {
    // `root` goes along for the zones that the file defines itself.
    return icsInstant(icsTimeOf(property), icsTimeFormOf(property), root.get(), calendar);
}

// The instant that identifies an occurrence. In a whole-day series a zoned or floating time only
// names its day, so the time of day is dropped: 20240305T140000 there means the same occurrence as
// the date 20240305. A UTC time names no local day and is read as the instant it is.
Instant IcsEvent::Parts::originalStartOf(icalproperty* property, bool wholeDaySeries) const {
    auto form = icsTimeFormOf(property);
    bool namesDay =
        form.kind == IcsTimeForm::Kind::zoned || form.kind == IcsTimeForm::Kind::floating;
    if (!wholeDaySeries || !namesDay)
        return instantOf(property);
    auto day = icsTimeOf(property);
    day.is_date = 1;
    day.hour = day.minute = day.second = 0;
    return icsInstant(day, {IcsTimeForm::Kind::date, {}}, root.get(), calendar);
}

// A floating end beside a zoned start is read in the start's zone. With a start at 10:00 in
// Europe/Berlin and a floating end at 11:00 the event lasts one hour, wherever the calendar's own
// clock stands.
Instant IcsEvent::Parts::endOf(icalproperty* end, icalproperty* start) const {
    auto endForm = icsTimeFormOf(end);
    auto startForm = icsTimeFormOf(start);
    if (endForm.kind == IcsTimeForm::Kind::floating && startForm.kind == IcsTimeForm::Kind::zoned)
        return icsInstant(icsTimeOf(end), startForm, root.get(), calendar);
    return instantOf(end);
}

namespace {

// The midnight that starts the day after `date`, as a time of day.
icaltimetype midnightAfter(const icaltimetype& date) {
    // The day is added by CalendarDate, which carries over months and years: 31 December 2024
    // gives 1 January 2025.
    auto dayAfter = CalendarDate::unchecked(date.year, date.month, date.day).addingDays(1);
    // The null time has no zone, is not a date and stands at 00:00:00, so only the day has to be
    // filled in.
    auto midnight = icaltime_null_time();
    midnight.year = int(dayAfter.year());
    midnight.month = int(dayAfter.month());
    midnight.day = int(dayAfter.day());
    return midnight;
}

} // namespace

// The last instant at which a rule may still start an occurrence. A time is read in UTC when it
// says so and otherwise on the start's clock; a date under whole-day starts is that day itself.
Instant IcsEvent::Parts::untilOf(const icaltimetype& until, const IcsTimeForm& startForm) const {
    if (!until.is_date)
        return icsInstant(until, icaltime_is_utc(until) ? IcsTimeForm{} : startForm, root.get(),
                          calendar);
    if (startForm.kind == IcsTimeForm::Kind::date)
        return icsInstant(until, startForm, root.get(), calendar);
    // A date under timed starts lets the whole day through: UNTIL=20240310 becomes 23:59:59 on 10
    // March by the start's clock. Read as that day's midnight, it would lose an occurrence at
    // 10:00. The second is taken off the instant, after the zone has been applied.
    return icsInstant(midnightAfter(until), startForm, root.get(), calendar) -
           std::chrono::seconds{1};
}

// The first instant of the day and that of the next day, which no longer belongs to it. Each
// midnight is converted by itself, so a day on which the clocks change comes out 23 or 25 hours
// long.
std::pair<Instant, Instant> IcsEvent::Parts::dayOnSeriesClock(const icaltimetype& date) const {
    auto form = this->form();
    auto midnight = date;
    midnight.is_date = 0;
    midnight.zone = nullptr;
    midnight.hour = midnight.minute = midnight.second = 0;
    return {icsInstant(midnight, form, root.get(), calendar),
            icsInstant(midnightAfter(date), form, root.get(), calendar)};
}

std::optional<std::chrono::seconds> IcsEvent::Parts::periodLengthOf(icalproperty* rdate) const {
    auto* value = icalproperty_get_value(rdate);
    if (!value)
        return std::nullopt;
    // As VALUE=PERIOD, or where the value reads as one without it.
    auto kind = icalvalue_isa(value);
    // Any other kind of value becomes the null period, which the check of its start below turns
    // into none.
    auto period = kind == ICAL_PERIOD_VALUE           ? icalvalue_get_period(value)
                  : kind == ICAL_DATETIMEPERIOD_VALUE ? icalvalue_get_datetimeperiod(value).period
                                                      : icalperiodtype_null_period();
    if (icaltime_is_null_time(period.start))
        return std::nullopt;
    auto form = icsTimeFormOf(rdate);
    auto start = icsInstant(period.start, form, root.get(), calendar);
    // A period gives either its end or its duration; a null end means that the duration counts.
    auto end = icaltime_is_null_time(period.end)
                   ? endAfter(start, period.duration, form, root.get(), calendar)
                   : icsInstant(period.end, form, root.get(), calendar);
    // A period that ends before it starts is taken as having no length.
    return std::max(end - start, std::chrono::seconds{0});
}

// Reads the master's EXDATE and RDATE properties on the first call and then answers from `listed`.
// The answer also depends on DTSTART, so code that changes any of the three has to reset `listed`,
// or the old starts stay in use.
const IcsEvent::Parts::ListedStarts& IcsEvent::Parts::listedStarts() const {
    if (listed)
        return *listed;
    // Filled before the master is looked up, so that an event without a series keeps its empty
    // answer too.
    listed.emplace();
    listed->longestPeriod = std::chrono::seconds{0};
    auto* master = this->master();
    if (!master)
        return *listed;
    auto& found = *listed;
    bool wholeDays = isWholeDaySeries();
    for (auto* property : propertiesOf(master, ICAL_EXDATE_PROPERTY)) {
        // A date under timed starts leaves out each start of that day.
        if (auto time = icsTimeOf(property); time.is_date && !wholeDays)
            found.excluded.days.push_back(dayOnSeriesClock(time));
        else
            found.excluded.starts.push_back(originalStartOf(property, wholeDays));
    }
    // Only its time of day is used, for the added dates below.
    auto seriesStart = icsTimeOf(icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY));
    for (auto* property : propertiesOf(master, ICAL_RDATE_PROPERTY)) {
        auto start = originalStartOf(property, wholeDays);
        // A date added to timed starts starts at the series' time of day, on its clock.
        if (auto time = icsTimeOf(property); time.is_date && !wholeDays) {
            // With DTSTART at 09:30, an RDATE that is the date 20240506 adds a start at 09:30 on 6
            // May. This replaces the instant read from the bare date above.
            time.is_date = 0;
            time.zone = nullptr;
            time.hour = seriesStart.hour;
            time.minute = seriesStart.minute;
            time.second = seriesStart.second;
            start = icsInstant(time, form(), root.get(), calendar);
        }
        found.added.push_back(start);
        // Whole-day series take no lengths from periods. In a timed one the length is kept under
        // the start it belongs to.
        if (auto length = wholeDays ? std::nullopt : periodLengthOf(property)) {
            found.periods.emplace_back(start, *length);
            found.longestPeriod = std::max(found.longestPeriod, *length);
        }
    }
    // isExcluded searches the left-out starts and days by halves and gives wrong answers if they
    // are not sorted.
    std::sort(found.excluded.starts.begin(), found.excluded.starts.end());
    std::sort(found.excluded.days.begin(), found.excluded.days.end());
    std::sort(found.added.begin(), found.added.end());
    // Stable, so that periods with the same start stay in the order of the file.
    std::stable_sort(found.periods.begin(), found.periods.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    return found;
}

// Whether a start is left out, by its own instant or by a whole day that covers it. Both lists in
// `excluded` must be sorted, as listedStarts leaves them.
bool IcsEvent::Parts::isExcluded(const LeftOut& excluded, Instant instant) const {
    if (std::binary_search(excluded.starts.begin(), excluded.starts.end(), instant))
        return true;
    // The days are sorted by their first instant; those of different dates do not overlap.
    auto after = std::upper_bound(excluded.days.begin(), excluded.days.end(), instant,
                                  [](Instant at, const auto& day) { return at < day.first; });
    // The last day that starts at or before the instant is the only one that can hold it. With 5
    // and 9 March left out, 10:00 on 5 March lies before the end of that day and is excluded,
    // while midnight of 6 March is that end and is not. An instant before the first day has none
    // to check.
    return after != excluded.days.begin() && instant < std::prev(after)->second;
}

} // namespace norvalle
