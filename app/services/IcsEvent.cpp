#include "app/services/IcsEvent.hpp"

#include "app/services/IcsTimePrivate.hpp"
#include "app/services/IcsUnreadLines.hpp"
#include "app/services/WholeDay.hpp"

#include <algorithm>
#include <ctime>
#include <libical/ical.h>

namespace norvalle {

using std::chrono::seconds;

namespace {

// A repeating rule is followed this many steps at most per question, so that a rule
// without end (or a hostile one) cannot stall the reader.
constexpr int iterationCap = 100000;
constexpr std::size_t everything = std::size_t(-1);

const Instant farPast = instantFromSeconds(-62135596800);   // 0001-01-01
const Instant farFuture = instantFromSeconds(253402300799); // 9999-12-31

std::vector<icalproperty*> propertiesOf(icalcomponent* component, icalproperty_kind kind) {
    std::vector<icalproperty*> found;
    for (auto* property = icalcomponent_get_first_property(component, kind); property;
         property = icalcomponent_get_next_property(component, kind))
        found.push_back(property);
    return found;
}

void removeAll(icalcomponent* component, icalproperty_kind kind) {
    for (auto* property : propertiesOf(component, kind)) {
        icalcomponent_remove_property(component, property);
        icalproperty_free(property);
    }
}

icaltimetype utcNow() {
    return icaltime_from_timet_with_zone(std::time(nullptr), 0, icaltimezone_get_utc_timezone());
}

void stamp(icalcomponent* component) {
    removeAll(component, ICAL_LASTMODIFIED_PROPERTY);
    removeAll(component, ICAL_DTSTAMP_PROPERTY);
    icalcomponent_add_property(component, icalproperty_new_lastmodified(utcNow()));
    icalcomponent_add_property(component, icalproperty_new_dtstamp(utcNow()));
}

void setText(icalcomponent* component, icalproperty_kind kind,
             const std::optional<std::string>& text) {
    removeAll(component, kind);
    if (!text)
        return;
    auto* property = icalproperty_new(kind);
    icalproperty_set_value(property, icalvalue_new_text(text->c_str()));
    icalcomponent_add_property(component, property);
}

std::optional<std::string> textOf(icalcomponent* component, icalproperty_kind kind) {
    auto* property = icalcomponent_get_first_property(component, kind);
    if (!property || !icalproperty_get_value(property))
        return std::nullopt;
    const char* text = icalvalue_get_text(icalproperty_get_value(property));
    return text ? std::optional<std::string>(text) : std::nullopt;
}

bool hasRecurrenceId(icalcomponent* component) {
    return icalcomponent_get_first_property(component, ICAL_RECURRENCEID_PROPERTY) != nullptr;
}

std::string uidOf(icalcomponent* component) {
    const char* uid = icalcomponent_get_uid(component);
    return uid ? uid : "";
}

bool validStart(icalcomponent* component) {
    auto* start = icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY);
    if (!start)
        return false;
    auto time = icsTimeOf(start);
    return !icaltime_is_null_time(time) && icaltime_is_valid_time(time) && time.year > 0 &&
           time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31;
}

bool overlaps(const StoreEvent& event, Instant from, Instant to) {
    return *event.start < to && (*event.end > from || *event.start >= from);
}

struct FreeComponent {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, FreeComponent>;

} // namespace

// The libical side of an event: its calendar component and how to read and change it.
struct IcsEvent::Parts {
    Component root;
    LocalCalendar calendar;
    IcsUnreadLines unread;

    Parts(Component root, LocalCalendar calendar, IcsUnreadLines unread)
        : root(std::move(root)), calendar(std::move(calendar)), unread(std::move(unread)) {}
    Parts(const Parts& other)
        : root(icalcomponent_new_clone(other.root.get())), calendar(other.calendar),
          unread(other.unread) {}

    // Why these components do not read as the event `uid`; empty when they do.
    std::string problem(const std::string& uid) const;
    std::string written(icalcomponent* component) const;
    std::string text() const;
    std::string componentsText() const;
    icalcomponent* master() const;
    std::vector<icalcomponent*> changed() const;
    icalcomponent* changedAt(Instant originalStart) const;
    std::vector<std::pair<Instant, icalcomponent*>> changedByStart() const;
    std::string uid() const;
    bool repeats() const;
    IcsTimeForm form() const;
    Instant instantOf(icalproperty* property) const;
    bool isExcluded(const std::vector<Instant>& excluded, Instant instant) const;
    std::vector<Instant> excluded() const;
    std::vector<Instant> ruleStarts(icalproperty* rule, Instant from, Instant to,
                                    std::size_t enough, Instant countFrom) const;
    std::int64_t ruleCountBefore(icalproperty* rule, Instant originalStart) const;
    std::vector<Instant> starts(Instant from, Instant to, std::size_t enough,
                                Instant countFrom) const;
    StoreEvent occurrenceFrom(icalcomponent* component, Instant originalStart, Instant start) const;
    std::vector<StoreEvent> occurrences(Instant from, Instant to, bool& cut) const;
    std::optional<StoreEvent> occurrence(Instant originalStart) const;
    std::optional<StoreEvent> first() const;
    void write(icalcomponent* component, const StoreEvent& event) const;
    void dropUnreadLines(icalcomponent* component) const;
    void setAll(const StoreEvent& event, Instant originalStart);
    void setOccurrence(const StoreEvent& event, Instant originalStart);
    void exclude(Instant originalStart);
    void endBefore(Instant originalStart);
    std::unique_ptr<Parts> restFrom(Instant originalStart, const std::string& uid,
                                    const StoreEvent& event) const;
    void removeTimesFrom(icalproperty_kind kind, Instant from, bool before);
    void shiftTimes(icalproperty_kind kind, std::chrono::seconds by);
    void shiftUntil(std::chrono::seconds by);
    void removeChanged(Instant from, bool before);
};

namespace {

bool hasErrors(icalcomponent* component) {
    if (icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY))
        return true;
    for (auto* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); inner;
         inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        if (hasErrors(inner))
            return true;
    return false;
}

void removeErrors(icalcomponent* component) {
    removeAll(component, ICAL_XLICERROR_PROPERTY);
    for (auto* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); inner;
         inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        removeErrors(inner);
}

// The calendar of `text`, with the lines libical cannot read kept in `unread` and no
// error property left in it.
Component parsedCalendar(const std::string& text, bool keepUnread, IcsUnreadLines& unread) {
    icalerror_set_errors_are_fatal(0);
    Component root(icalparser_parse_string(text.c_str()));
    // Marking costs a parse per line: only files with something unread pay for it.
    if (root && keepUnread && hasErrors(root.get())) {
        auto marked = unread.mark(text);
        root.reset(icalparser_parse_string(marked.c_str()));
    }
    if (root)
        removeErrors(root.get());
    return root;
}

std::vector<icalcomponent*> componentsOf(icalcomponent* root, icalcomponent_kind kind) {
    std::vector<icalcomponent*> found;
    for (auto* component = icalcomponent_get_first_component(root, kind); component;
         component = icalcomponent_get_next_component(root, kind))
        found.push_back(component);
    return found;
}

// A calendar with the properties and time zones of `root` and clones of `events`.
Component calendarHolding(icalcomponent* root, const std::vector<icalcomponent*>& events) {
    Component own(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    for (auto* property = icalcomponent_get_first_property(root, ICAL_ANY_PROPERTY); property;
         property = icalcomponent_get_next_property(root, ICAL_ANY_PROPERTY))
        icalcomponent_add_property(own.get(), icalproperty_new_clone(property));
    for (auto* zone : componentsOf(root, ICAL_VTIMEZONE_COMPONENT))
        icalcomponent_add_component(own.get(), icalcomponent_new_clone(zone));
    for (auto* event : events)
        icalcomponent_add_component(own.get(), icalcomponent_new_clone(event));
    return own;
}

} // namespace

IcsEvent::IcsEvent(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
IcsEvent::IcsEvent(const IcsEvent& other) : parts_(std::make_unique<Parts>(*other.parts_)) {}
IcsEvent::IcsEvent(IcsEvent&&) noexcept = default;
IcsEvent& IcsEvent::operator=(IcsEvent&&) noexcept = default;
IcsEvent::~IcsEvent() = default;

std::vector<IcsEventReading> IcsEvent::parseAll(const std::string& text,
                                                const LocalCalendar& calendar, bool forWriting,
                                                std::string& reason) {
    IcsUnreadLines unread;
    auto root = parsedCalendar(text, forWriting, unread);
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
        reason = "holds no calendar";
        return {};
    }
    auto events = componentsOf(root.get(), ICAL_VEVENT_COMPONENT);
    if (events.empty()) {
        reason = "holds no event";
        return {};
    }
    std::vector<std::string> uids;
    for (auto* event : events)
        if (std::find(uids.begin(), uids.end(), uidOf(event)) == uids.end())
            uids.push_back(uidOf(event));
    std::vector<IcsEventReading> readings;
    for (auto& uid : uids) {
        auto parts = std::make_unique<Parts>(Component(), calendar, unread);
        if (uids.size() == 1) {
            parts->root = std::move(root);
        } else {
            std::vector<icalcomponent*> own;
            std::copy_if(events.begin(), events.end(), std::back_inserter(own),
                         [&](auto* event) { return uidOf(event) == uid; });
            parts->root = calendarHolding(root.get(), own);
        }
        IcsEventReading reading{uid, std::nullopt, parts->problem(uid)};
        if (reading.reason.empty())
            reading.event = IcsEvent(std::move(parts));
        readings.push_back(std::move(reading));
    }
    return readings;
}

std::string IcsEvent::Parts::problem(const std::string& uid) const {
    if (uid.empty())
        return "an event has no UID";
    auto* master = this->master();
    if (!master)
        return "the event " + uid + " has only changed occurrences";
    if (!validStart(master))
        return "the event " + uid + " has no readable start";
    for (auto* change : changed())
        if (!validStart(change))
            return "a changed occurrence of " + uid + " has no readable start";
    return {};
}

IcsEvent IcsEvent::make(const std::string& uid, const StoreEvent& event,
                        const LocalCalendar& calendar) {
    Component root(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(root.get(), icalproperty_new_prodid("-//Norvalle//Norvalle//EN"));
    auto* master = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_set_uid(master, uid.c_str());
    icalcomponent_add_property(master, icalproperty_new_created(utcNow()));
    icalcomponent_add_component(root.get(), master);
    auto parts = std::make_unique<Parts>(std::move(root), calendar, IcsUnreadLines());
    parts->write(master, event);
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

std::vector<StoreEvent> IcsEvent::occurrences(Instant from, Instant to, bool& cut) const {
    return parts_->occurrences(from, to, cut);
}

std::optional<StoreEvent> IcsEvent::first() const {
    return parts_->first();
}

std::optional<StoreEvent> IcsEvent::occurrence(Instant originalStart) const {
    return parts_->occurrence(originalStart);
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

std::string IcsEvent::Parts::written(icalcomponent* component) const {
    char* buffer = icalcomponent_as_ical_string_r(component);
    std::string text = buffer ? buffer : "";
    icalmemory_free_buffer(buffer);
    return unread.restore(text);
}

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

icalcomponent* IcsEvent::Parts::master() const {
    for (auto* component = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
         component; component = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        if (!hasRecurrenceId(component))
            return component;
    return nullptr;
}

std::vector<icalcomponent*> IcsEvent::Parts::changed() const {
    std::vector<icalcomponent*> found;
    auto uid = this->uid();
    for (auto* component = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
         component; component = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        if (hasRecurrenceId(component) && uidOf(component) == uid)
            found.push_back(component);
    return found;
}

icalcomponent* IcsEvent::Parts::changedAt(Instant originalStart) const {
    for (auto* component : changed())
        if (instantOf(icalcomponent_get_first_property(component, ICAL_RECURRENCEID_PROPERTY)) ==
            originalStart)
            return component;
    return nullptr;
}

std::string IcsEvent::Parts::uid() const {
    return uidOf(master());
}

bool IcsEvent::Parts::repeats() const {
    return icalcomponent_get_first_property(master(), ICAL_RRULE_PROPERTY) ||
           icalcomponent_get_first_property(master(), ICAL_RDATE_PROPERTY);
}

IcsTimeForm IcsEvent::Parts::form() const {
    auto* start = icalcomponent_get_first_property(master(), ICAL_DTSTART_PROPERTY);
    return start ? icsTimeFormOf(start) : IcsTimeForm{};
}

Instant IcsEvent::Parts::instantOf(icalproperty* property) const {
    return icsInstant(icsTimeOf(property), icsTimeFormOf(property), root.get(), calendar);
}

std::vector<Instant> IcsEvent::Parts::excluded() const {
    std::vector<Instant> found;
    for (auto* property : propertiesOf(master(), ICAL_EXDATE_PROPERTY))
        found.push_back(instantOf(property));
    std::sort(found.begin(), found.end());
    return found;
}

bool IcsEvent::Parts::isExcluded(const std::vector<Instant>& excluded, Instant instant) const {
    return std::binary_search(excluded.begin(), excluded.end(), instant);
}

std::vector<Instant> IcsEvent::Parts::ruleStarts(icalproperty* rule, Instant from, Instant to,
                                                 std::size_t enough, Instant countFrom) const {
    std::vector<Instant> found;
    auto* startProperty = icalcomponent_get_first_property(master(), ICAL_DTSTART_PROPERTY);
    auto form = icsTimeFormOf(startProperty);
    auto start = icsTimeOf(startProperty);
    start.zone = form.kind == IcsTimeForm::Kind::utc ? icaltimezone_get_utc_timezone() : nullptr;
    auto recurrence = icalproperty_get_rrule(rule);
    std::optional<Instant> until;
    if (!icaltime_is_null_time(recurrence.until)) {
        auto untilForm = recurrence.until.is_date ? IcsTimeForm{IcsTimeForm::Kind::date, {}}
                         : icaltime_is_utc(recurrence.until) ? IcsTimeForm{}
                                                             : form;
        until = icsInstant(recurrence.until, untilForm, root.get(), calendar);
        // The iterator compares wall times: give it the end in the start's own form.
        if (!recurrence.until.is_date && form.kind != IcsTimeForm::Kind::utc) {
            recurrence.until = icsTime(*until, form, root.get(), calendar);
            recurrence.until.zone = nullptr;
        }
    }
    auto* iterator = icalrecur_iterator_new(recurrence, start);
    if (!iterator)
        return found;
    auto excluded = this->excluded();
    std::size_t counted = 0;
    for (int step = 0; step < iterationCap && counted < enough; ++step) {
        auto next = icalrecur_iterator_next(iterator);
        if (icaltime_is_null_time(next))
            break;
        auto instant = icsInstant(next, form, root.get(), calendar);
        if ((until && instant > *until) || instant >= to)
            break;
        if (instant >= from && !isExcluded(excluded, instant)) {
            found.push_back(instant);
            counted += instant >= countFrom ? 1 : 0;
        }
    }
    icalrecur_iterator_free(iterator);
    return found;
}

std::int64_t IcsEvent::Parts::ruleCountBefore(icalproperty* rule, Instant originalStart) const {
    auto* startProperty = icalcomponent_get_first_property(master(), ICAL_DTSTART_PROPERTY);
    auto form = icsTimeFormOf(startProperty);
    auto start = icsTimeOf(startProperty);
    start.zone = form.kind == IcsTimeForm::Kind::utc ? icaltimezone_get_utc_timezone() : nullptr;
    auto* iterator = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
    if (!iterator)
        return 0;
    std::int64_t count = 0;
    for (int step = 0; step < iterationCap; ++step) {
        auto next = icalrecur_iterator_next(iterator);
        if (icaltime_is_null_time(next) ||
            icsInstant(next, form, root.get(), calendar) >= originalStart)
            break;
        ++count;
    }
    icalrecur_iterator_free(iterator);
    return count;
}

// Starts in [from, to), sorted; of those from `countFrom` on, `enough` at most.
std::vector<Instant> IcsEvent::Parts::starts(Instant from, Instant to, std::size_t enough,
                                             Instant countFrom) const {
    auto excluded = this->excluded();
    std::vector<Instant> found;
    auto keep = [&](Instant instant) {
        if (instant >= from && instant < to && !isExcluded(excluded, instant))
            found.push_back(instant);
    };
    keep(instantOf(icalcomponent_get_first_property(master(), ICAL_DTSTART_PROPERTY)));
    for (auto* property : propertiesOf(master(), ICAL_RDATE_PROPERTY))
        keep(instantOf(property));
    for (auto* rule : propertiesOf(master(), ICAL_RRULE_PROPERTY))
        for (auto instant : ruleStarts(rule, from, to, enough, countFrom))
            found.push_back(instant);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    auto counted = std::lower_bound(found.begin(), found.end(), countFrom);
    if (std::size_t(found.end() - counted) > enough)
        found.erase(counted + std::ptrdiff_t(enough), found.end());
    return found;
}

StoreEvent IcsEvent::Parts::occurrenceFrom(icalcomponent* component, Instant originalStart,
                                           Instant start) const {
    StoreEvent event;
    event.externalId = uid();
    event.title = textOf(component, ICAL_SUMMARY_PROPERTY).value_or("");
    event.location = textOf(component, ICAL_LOCATION_PROPERTY);
    event.notes = textOf(component, ICAL_DESCRIPTION_PROPERTY);
    event.hasRecurrenceRules = repeats();
    event.occurrenceDate = originalStart;
    auto* modified = icalcomponent_get_first_property(component, ICAL_LASTMODIFIED_PROPERTY);
    if (!modified)
        modified = icalcomponent_get_first_property(master(), ICAL_LASTMODIFIED_PROPERTY);
    if (modified)
        event.lastModified = instantOf(modified);

    auto* startProperty = icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY);
    auto* endProperty = icalcomponent_get_first_property(component, ICAL_DTEND_PROPERTY);
    auto* duration = icalcomponent_get_first_property(component, ICAL_DURATION_PROPERTY);
    event.isAllDay = icsTimeOf(startProperty).is_date;
    if (event.isAllDay) {
        auto firstDay = calendar.day(start);
        std::int64_t days = 1;
        if (endProperty && icsTimeOf(endProperty).is_date)
            days = calendar.day(instantOf(endProperty))
                       .daysSince(calendar.day(instantOf(startProperty)));
        else if (duration)
            days = icaldurationtype_as_int(icalproperty_get_duration(duration)) / 86400;
        auto [first, afterLast] = wholeDayInstants(
            calendar, firstDay, firstDay.addingDays(std::max<std::int64_t>(days, 1)));
        event.start = first;
        event.end = afterLast;
        return event;
    }
    seconds length{0};
    if (endProperty)
        length = instantOf(endProperty) - instantOf(startProperty);
    else if (duration)
        length = seconds{icaldurationtype_as_int(icalproperty_get_duration(duration))};
    event.start = start;
    event.end = start + std::max(length, seconds{0});
    return event;
}

std::vector<std::pair<Instant, icalcomponent*>> IcsEvent::Parts::changedByStart() const {
    std::vector<std::pair<Instant, icalcomponent*>> found;
    for (auto* change : changed())
        found.emplace_back(
            instantOf(icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY)),
            change);
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return found;
}

std::vector<StoreEvent> IcsEvent::Parts::occurrences(Instant from, Instant to, bool& cut) const {
    std::vector<StoreEvent> found;
    auto* master = this->master();
    auto sample =
        occurrenceFrom(master, farPast,
                       instantOf(icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY)));
    auto length = *sample.end - *sample.start;
    auto changes = changedByStart();
    auto isChanged = [&](Instant start) {
        return std::binary_search(changes.begin(), changes.end(), std::pair(start, nullptr),
                                  [](auto& a, auto& b) { return a.first < b.first; });
    };
    // Starts up to a day before the longest reach are read, for whole days across a
    // clock change; only those that can overlap count toward the cap.
    auto enough = occurrenceCap + changes.size() + 1;
    auto starts = this->starts(from - length - seconds{2 * 86400}, to, enough, from - length);
    cut = std::size_t(starts.end() -
                      std::lower_bound(starts.begin(), starts.end(), from - length)) >= enough;
    for (auto start : starts) {
        if (isChanged(start))
            continue;
        auto occurrence = occurrenceFrom(master, start, start);
        if (overlaps(occurrence, from, to))
            found.push_back(occurrence);
    }
    auto excluded = this->excluded();
    for (auto& [originalStart, change] : changes) {
        if (isExcluded(excluded, originalStart))
            continue;
        auto occurrence = occurrenceFrom(
            change, originalStart,
            instantOf(icalcomponent_get_first_property(change, ICAL_DTSTART_PROPERTY)));
        if (overlaps(occurrence, from, to))
            found.push_back(occurrence);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](auto& a, auto& b) { return *a.start < *b.start; });
    if (found.size() > occurrenceCap) {
        found.resize(occurrenceCap);
        cut = true;
    }
    return found;
}

std::optional<StoreEvent> IcsEvent::Parts::occurrence(Instant originalStart) const {
    if (auto* change = changedAt(originalStart)) {
        if (isExcluded(excluded(), originalStart))
            return std::nullopt;
        return occurrenceFrom(
            change, originalStart,
            instantOf(icalcomponent_get_first_property(change, ICAL_DTSTART_PROPERTY)));
    }
    auto found = starts(originalStart, originalStart + seconds{1}, 1, originalStart);
    if (found.empty())
        return std::nullopt;
    return occurrenceFrom(master(), originalStart, originalStart);
}

std::optional<StoreEvent> IcsEvent::Parts::first() const {
    auto found = starts(farPast, farFuture, 1, farPast);
    std::optional<Instant> earliest = found.empty() ? std::nullopt : std::optional(found.front());
    // A changed occurrence stands in for its original start, even one no rule gives.
    auto excluded = this->excluded();
    for (auto& [originalStart, change] : changedByStart())
        if (!isExcluded(excluded, originalStart) && (!earliest || originalStart < *earliest))
            earliest = originalStart;
    if (!earliest)
        return std::nullopt;
    return occurrence(*earliest);
}

void IcsEvent::Parts::write(icalcomponent* component, const StoreEvent& event) const {
    auto form =
        master() && component != master() ? this->form()
        : icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY)
            ? icsTimeFormOf(icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY))
            : IcsTimeForm{};
    if (event.isAllDay) {
        IcsTimeForm days{IcsTimeForm::Kind::date, {}};
        auto [first, afterLast] = wholeDays(calendar, *event.start, *event.end);
        setIcsTime(component, ICAL_DTSTART_PROPERTY,
                   icsTime(calendar.startOfDay(first), days, root.get(), calendar), days);
        setIcsTime(component, ICAL_DTEND_PROPERTY,
                   icsTime(calendar.startOfDay(afterLast), days, root.get(), calendar), days);
    } else {
        if (form.kind == IcsTimeForm::Kind::date)
            form = IcsTimeForm{};
        setIcsTime(component, ICAL_DTSTART_PROPERTY,
                   icsTime(*event.start, form, root.get(), calendar), form);
        setIcsTime(component, ICAL_DTEND_PROPERTY, icsTime(*event.end, form, root.get(), calendar),
                   form);
    }
    removeAll(component, ICAL_DURATION_PROPERTY);
    dropUnreadLines(component);
    setText(component, ICAL_SUMMARY_PROPERTY, event.title);
    setText(component, ICAL_LOCATION_PROPERTY, event.location);
    setText(component, ICAL_DESCRIPTION_PROPERTY, event.notes);
    auto sequence = icalcomponent_get_first_property(component, ICAL_SEQUENCE_PROPERTY)
                        ? icalcomponent_get_sequence(component)
                        : -1;
    icalcomponent_set_sequence(component, sequence + 1);
    stamp(component);
}

// Drops the kept unread lines of the properties `write` sets, which would otherwise
// stand twice in the component.
void IcsEvent::Parts::dropUnreadLines(icalcomponent* component) const {
    static const std::vector<std::string> written = {"DTSTART",  "DTEND",    "DURATION",
                                                     "SUMMARY",  "LOCATION", "DESCRIPTION",
                                                     "SEQUENCE", "DTSTAMP",  "LAST-MODIFIED"};
    for (auto* property : propertiesOf(component, ICAL_X_PROPERTY)) {
        const char* name = icalproperty_get_x_name(property);
        if (!name || name != IcsUnreadLines::markerName())
            continue;
        const char* value = icalproperty_get_x(property);
        auto kept = unread.nameOf(value ? value : "");
        if (std::find(written.begin(), written.end(), kept) != written.end()) {
            icalcomponent_remove_property(component, property);
            icalproperty_free(property);
        }
    }
}

void IcsEvent::Parts::setAll(const StoreEvent& event, Instant originalStart) {
    auto* master = this->master();
    auto by = *event.start - originalStart;
    auto start = instantOf(icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY));
    auto shifted = event;
    shifted.start = start + by;
    shifted.end = *shifted.start + (*event.end - *event.start);
    if (repeats()) {
        shiftTimes(ICAL_EXDATE_PROPERTY, by);
        shiftTimes(ICAL_RDATE_PROPERTY, by);
        shiftUntil(by);
        removeChanged(farPast, false);
    }
    write(master, shifted);
}

void IcsEvent::Parts::setOccurrence(const StoreEvent& event, Instant originalStart) {
    auto* change = changedAt(originalStart);
    if (!change) {
        change = icalcomponent_new_clone(master());
        for (auto kind :
             {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY, ICAL_EXRULE_PROPERTY})
            removeAll(change, kind);
        auto form = this->form();
        setIcsTime(change, ICAL_RECURRENCEID_PROPERTY,
                   icsTime(originalStart, form, root.get(), calendar), form);
        icalcomponent_add_component(root.get(), change);
    }
    write(change, event);
}

void IcsEvent::Parts::exclude(Instant originalStart) {
    if (auto* change = changedAt(originalStart)) {
        icalcomponent_remove_component(root.get(), change);
        icalcomponent_free(change);
    }
    auto form = this->form();
    addIcsTime(master(), ICAL_EXDATE_PROPERTY, icsTime(originalStart, form, root.get(), calendar),
               form);
    stamp(master());
}

void IcsEvent::Parts::endBefore(Instant originalStart) {
    auto* master = this->master();
    auto form = this->form();
    for (auto* rule : propertiesOf(master, ICAL_RRULE_PROPERTY)) {
        auto recurrence = icalproperty_get_rrule(rule);
        if (recurrence.count > 0) {
            recurrence.count = int(ruleCountBefore(rule, originalStart));
        } else {
            auto untilForm =
                form.kind == IcsTimeForm::Kind::date || form.kind == IcsTimeForm::Kind::floating
                    ? form
                    : IcsTimeForm{};
            recurrence.until = icsTime(originalStart - seconds{1}, untilForm, root.get(), calendar);
            if (untilForm.kind == IcsTimeForm::Kind::utc)
                recurrence.until.zone = icaltimezone_get_utc_timezone();
        }
        if (recurrence.count == 0 && icaltime_is_null_time(recurrence.until)) {
            icalcomponent_remove_property(master, rule);
            icalproperty_free(rule);
        } else {
            icalproperty_set_rrule(rule, recurrence);
        }
    }
    removeTimesFrom(ICAL_RDATE_PROPERTY, originalStart, false);
    removeTimesFrom(ICAL_EXDATE_PROPERTY, originalStart, false);
    removeChanged(originalStart, false);
    stamp(master);
}

std::unique_ptr<IcsEvent::Parts> IcsEvent::Parts::restFrom(Instant originalStart,
                                                           const std::string& uid,
                                                           const StoreEvent& event) const {
    auto rest = std::make_unique<Parts>(*this);
    // The changed occurrences are told by the old UID: drop them before it changes.
    rest->removeChanged(farPast, false);
    auto* master = rest->master();
    icalcomponent_set_uid(master, uid.c_str());
    auto ownRules = propertiesOf(this->master(), ICAL_RRULE_PROPERTY);
    auto restRules = propertiesOf(master, ICAL_RRULE_PROPERTY);
    for (std::size_t i = 0; i < restRules.size() && i < ownRules.size(); ++i) {
        auto recurrence = icalproperty_get_rrule(restRules[i]);
        if (recurrence.count > 0) {
            recurrence.count -= int(ruleCountBefore(ownRules[i], originalStart));
            icalproperty_set_rrule(restRules[i], recurrence);
        }
    }
    rest->removeTimesFrom(ICAL_RDATE_PROPERTY, originalStart, true);
    rest->removeTimesFrom(ICAL_EXDATE_PROPERTY, originalStart, true);
    auto by = *event.start - originalStart;
    rest->shiftTimes(ICAL_RDATE_PROPERTY, by);
    rest->shiftTimes(ICAL_EXDATE_PROPERTY, by);
    rest->shiftUntil(by);
    removeAll(master, ICAL_CREATED_PROPERTY);
    icalcomponent_add_property(master, icalproperty_new_created(utcNow()));
    removeAll(master, ICAL_SEQUENCE_PROPERTY);
    rest->write(master, event);
    return rest;
}

// Moves the end of each rule by `by`, kept in the form it is written in.
void IcsEvent::Parts::shiftUntil(seconds by) {
    auto startForm = form();
    for (auto* rule : propertiesOf(master(), ICAL_RRULE_PROPERTY)) {
        auto recurrence = icalproperty_get_rrule(rule);
        if (icaltime_is_null_time(recurrence.until))
            continue;
        auto untilForm = recurrence.until.is_date ? IcsTimeForm{IcsTimeForm::Kind::date, {}}
                         : icaltime_is_utc(recurrence.until) ? IcsTimeForm{}
                                                             : startForm;
        auto until = icsInstant(recurrence.until, untilForm, root.get(), calendar) + by;
        recurrence.until = icsTime(until, untilForm, root.get(), calendar);
        if (untilForm.kind == IcsTimeForm::Kind::utc)
            recurrence.until.zone = icaltimezone_get_utc_timezone();
        icalproperty_set_rrule(rule, recurrence);
    }
}

void IcsEvent::Parts::removeTimesFrom(icalproperty_kind kind, Instant from, bool before) {
    for (auto* property : propertiesOf(master(), kind)) {
        auto instant = instantOf(property);
        if (before ? instant < from : instant >= from) {
            icalcomponent_remove_property(master(), property);
            icalproperty_free(property);
        }
    }
}

void IcsEvent::Parts::shiftTimes(icalproperty_kind kind, seconds by) {
    auto* master = this->master();
    for (auto* property : propertiesOf(master, kind)) {
        auto form = icsTimeFormOf(property);
        auto time = icsTime(instantOf(property) + by, form, root.get(), calendar);
        if (form.kind == IcsTimeForm::Kind::utc)
            time.zone = icaltimezone_get_utc_timezone();
        icalcomponent_remove_property(master, property);
        icalproperty_free(property);
        addIcsTime(master, kind, time, form);
    }
}

void IcsEvent::Parts::removeChanged(Instant from, bool before) {
    for (auto* change : changed()) {
        auto originalStart =
            instantOf(icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY));
        if (before ? originalStart < from : originalStart >= from) {
            icalcomponent_remove_component(root.get(), change);
            icalcomponent_free(change);
        }
    }
}

} // namespace norvalle
