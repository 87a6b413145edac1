#include "app/services/IcsEvent.hpp"

#include "app/services/WholeDay.hpp"

#include <algorithm>
#include <ctime>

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

} // namespace

IcsEvent::IcsEvent(Component root, const LocalCalendar& calendar)
    : root_(std::move(root)), calendar_(calendar) {}

IcsEvent::IcsEvent(const IcsEvent& other)
    : root_(icalcomponent_new_clone(other.root_.get())), calendar_(other.calendar_) {}

std::optional<IcsEvent> IcsEvent::parse(const std::string& text, const LocalCalendar& calendar,
                                        std::string& reason) {
    Component root(icalparser_parse_string(text.c_str()));
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) {
        reason = "holds no calendar";
        return std::nullopt;
    }
    IcsEvent event(std::move(root), calendar);
    auto* master = event.master();
    if (!master) {
        reason = "holds no event";
        return std::nullopt;
    }
    if (uidOf(master).empty()) {
        reason = "its event has no UID";
        return std::nullopt;
    }
    if (!validStart(master)) {
        reason = "its event has no readable start";
        return std::nullopt;
    }
    for (auto* change : event.changed())
        if (!validStart(change)) {
            reason = "a changed occurrence has no readable start";
            return std::nullopt;
        }
    return event;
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
    IcsEvent made(std::move(root), calendar);
    made.write(master, event);
    return made;
}

std::string IcsEvent::text() const {
    char* buffer = icalcomponent_as_ical_string_r(root_.get());
    std::string text = buffer ? buffer : "";
    icalmemory_free_buffer(buffer);
    return text;
}

icalcomponent* IcsEvent::master() const {
    for (auto* component = icalcomponent_get_first_component(root_.get(), ICAL_VEVENT_COMPONENT);
         component;
         component = icalcomponent_get_next_component(root_.get(), ICAL_VEVENT_COMPONENT))
        if (!hasRecurrenceId(component))
            return component;
    return nullptr;
}

std::vector<icalcomponent*> IcsEvent::changed() const {
    std::vector<icalcomponent*> found;
    auto uid = this->uid();
    for (auto* component = icalcomponent_get_first_component(root_.get(), ICAL_VEVENT_COMPONENT);
         component;
         component = icalcomponent_get_next_component(root_.get(), ICAL_VEVENT_COMPONENT))
        if (hasRecurrenceId(component) && uidOf(component) == uid)
            found.push_back(component);
    return found;
}

icalcomponent* IcsEvent::changedAt(Instant originalStart) const {
    for (auto* component : changed())
        if (instantOf(icalcomponent_get_first_property(component, ICAL_RECURRENCEID_PROPERTY)) ==
            originalStart)
            return component;
    return nullptr;
}

std::string IcsEvent::uid() const {
    return uidOf(master());
}

bool IcsEvent::repeats() const {
    return icalcomponent_get_first_property(master(), ICAL_RRULE_PROPERTY) ||
           icalcomponent_get_first_property(master(), ICAL_RDATE_PROPERTY);
}

IcsTimeForm IcsEvent::form() const {
    auto* start = icalcomponent_get_first_property(master(), ICAL_DTSTART_PROPERTY);
    return start ? icsTimeFormOf(start) : IcsTimeForm{};
}

Instant IcsEvent::instantOf(icalproperty* property) const {
    return icsInstant(icsTimeOf(property), icsTimeFormOf(property), root_.get(), calendar_);
}

std::vector<Instant> IcsEvent::excluded() const {
    std::vector<Instant> found;
    for (auto* property : propertiesOf(master(), ICAL_EXDATE_PROPERTY))
        found.push_back(instantOf(property));
    return found;
}

std::vector<Instant> IcsEvent::ruleStarts(icalproperty* rule, Instant from, Instant to,
                                          std::size_t enough) const {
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
        until = icsInstant(recurrence.until, untilForm, root_.get(), calendar_);
        // The iterator compares wall times: give it the end in the start's own form.
        if (!recurrence.until.is_date && form.kind != IcsTimeForm::Kind::utc) {
            recurrence.until = icsTime(*until, form, root_.get(), calendar_);
            recurrence.until.zone = nullptr;
        }
    }
    auto* iterator = icalrecur_iterator_new(recurrence, start);
    if (!iterator)
        return found;
    auto excluded = this->excluded();
    for (int step = 0; step < iterationCap && found.size() < enough; ++step) {
        auto next = icalrecur_iterator_next(iterator);
        if (icaltime_is_null_time(next))
            break;
        auto instant = icsInstant(next, form, root_.get(), calendar_);
        if ((until && instant > *until) || instant >= to)
            break;
        if (instant >= from &&
            std::find(excluded.begin(), excluded.end(), instant) == excluded.end())
            found.push_back(instant);
    }
    icalrecur_iterator_free(iterator);
    return found;
}

std::int64_t IcsEvent::ruleCountBefore(icalproperty* rule, Instant originalStart) const {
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
            icsInstant(next, form, root_.get(), calendar_) >= originalStart)
            break;
        ++count;
    }
    icalrecur_iterator_free(iterator);
    return count;
}

std::vector<Instant> IcsEvent::starts(Instant from, Instant to, std::size_t enough) const {
    auto excluded = this->excluded();
    std::vector<Instant> found;
    auto keep = [&](Instant instant) {
        if (instant >= from && instant < to &&
            std::find(excluded.begin(), excluded.end(), instant) == excluded.end())
            found.push_back(instant);
    };
    keep(instantOf(icalcomponent_get_first_property(master(), ICAL_DTSTART_PROPERTY)));
    for (auto* property : propertiesOf(master(), ICAL_RDATE_PROPERTY))
        keep(instantOf(property));
    for (auto* rule : propertiesOf(master(), ICAL_RRULE_PROPERTY))
        for (auto instant : ruleStarts(rule, from, to, enough))
            found.push_back(instant);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (found.size() > enough)
        found.resize(enough);
    return found;
}

StoreEvent IcsEvent::occurrenceFrom(icalcomponent* component, Instant originalStart,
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
        auto firstDay = calendar_.day(start);
        std::int64_t days = 1;
        if (endProperty && icsTimeOf(endProperty).is_date)
            days = calendar_.day(instantOf(endProperty))
                       .daysSince(calendar_.day(instantOf(startProperty)));
        else if (duration)
            days = icaldurationtype_as_int(icalproperty_get_duration(duration)) / 86400;
        auto [first, afterLast] = wholeDayInstants(
            calendar_, firstDay, firstDay.addingDays(std::max<std::int64_t>(days, 1)));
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

std::vector<StoreEvent> IcsEvent::occurrences(Instant from, Instant to) const {
    std::vector<StoreEvent> found;
    auto* master = this->master();
    auto sample =
        occurrenceFrom(master, farPast,
                       instantOf(icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY)));
    auto margin = (*sample.end - *sample.start) + seconds{2 * 86400};
    auto changes = changed();
    for (auto start : starts(from - margin, to, everything)) {
        if (changedAt(start))
            continue;
        auto occurrence = occurrenceFrom(master, start, start);
        if (overlaps(occurrence, from, to))
            found.push_back(occurrence);
    }
    auto excluded = this->excluded();
    for (auto* change : changes) {
        auto originalStart =
            instantOf(icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY));
        if (std::find(excluded.begin(), excluded.end(), originalStart) != excluded.end())
            continue;
        auto occurrence = occurrenceFrom(
            change, originalStart,
            instantOf(icalcomponent_get_first_property(change, ICAL_DTSTART_PROPERTY)));
        if (overlaps(occurrence, from, to))
            found.push_back(occurrence);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](auto& a, auto& b) { return *a.start < *b.start; });
    return found;
}

std::optional<StoreEvent> IcsEvent::occurrence(Instant originalStart) const {
    if (auto* change = changedAt(originalStart)) {
        auto excluded = this->excluded();
        if (std::find(excluded.begin(), excluded.end(), originalStart) != excluded.end())
            return std::nullopt;
        return occurrenceFrom(
            change, originalStart,
            instantOf(icalcomponent_get_first_property(change, ICAL_DTSTART_PROPERTY)));
    }
    auto found = starts(originalStart, originalStart + seconds{1}, 1);
    if (found.empty())
        return std::nullopt;
    return occurrenceFrom(master(), originalStart, originalStart);
}

std::optional<StoreEvent> IcsEvent::first() const {
    auto found = starts(farPast, farFuture, 1);
    auto changes = changed();
    std::optional<Instant> earliest = found.empty() ? std::nullopt : std::optional(found.front());
    // A changed occurrence stands in for its original start, even one no rule gives.
    auto excluded = this->excluded();
    for (auto* change : changes) {
        auto originalStart =
            instantOf(icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY));
        if (std::find(excluded.begin(), excluded.end(), originalStart) == excluded.end() &&
            (!earliest || originalStart < *earliest))
            earliest = originalStart;
    }
    if (!earliest)
        return std::nullopt;
    return occurrence(*earliest);
}

void IcsEvent::write(icalcomponent* component, const StoreEvent& event) const {
    auto form =
        master() && component != master() ? this->form()
        : icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY)
            ? icsTimeFormOf(icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY))
            : IcsTimeForm{};
    if (event.isAllDay) {
        IcsTimeForm days{IcsTimeForm::Kind::date, {}};
        auto [first, afterLast] = wholeDays(calendar_, *event.start, *event.end);
        setIcsTime(component, ICAL_DTSTART_PROPERTY,
                   icsTime(calendar_.startOfDay(first), days, root_.get(), calendar_), days);
        setIcsTime(component, ICAL_DTEND_PROPERTY,
                   icsTime(calendar_.startOfDay(afterLast), days, root_.get(), calendar_), days);
    } else {
        if (form.kind == IcsTimeForm::Kind::date)
            form = IcsTimeForm{};
        setIcsTime(component, ICAL_DTSTART_PROPERTY,
                   icsTime(*event.start, form, root_.get(), calendar_), form);
        setIcsTime(component, ICAL_DTEND_PROPERTY,
                   icsTime(*event.end, form, root_.get(), calendar_), form);
    }
    removeAll(component, ICAL_DURATION_PROPERTY);
    setText(component, ICAL_SUMMARY_PROPERTY, event.title);
    setText(component, ICAL_LOCATION_PROPERTY, event.location);
    setText(component, ICAL_DESCRIPTION_PROPERTY, event.notes);
    auto sequence = icalcomponent_get_first_property(component, ICAL_SEQUENCE_PROPERTY)
                        ? icalcomponent_get_sequence(component)
                        : -1;
    icalcomponent_set_sequence(component, sequence + 1);
    stamp(component);
}

void IcsEvent::setAll(const StoreEvent& event, Instant originalStart) {
    auto* master = this->master();
    auto by = *event.start - originalStart;
    auto start = instantOf(icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY));
    auto shifted = event;
    shifted.start = start + by;
    shifted.end = *shifted.start + (*event.end - *event.start);
    if (repeats()) {
        shiftTimes(ICAL_EXDATE_PROPERTY, by);
        shiftTimes(ICAL_RDATE_PROPERTY, by);
        removeChanged(farPast, false);
    }
    write(master, shifted);
}

void IcsEvent::setOccurrence(const StoreEvent& event, Instant originalStart) {
    auto* change = changedAt(originalStart);
    if (!change) {
        change = icalcomponent_new_clone(master());
        for (auto kind :
             {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY, ICAL_EXRULE_PROPERTY})
            removeAll(change, kind);
        auto form = this->form();
        setIcsTime(change, ICAL_RECURRENCEID_PROPERTY,
                   icsTime(originalStart, form, root_.get(), calendar_), form);
        icalcomponent_add_component(root_.get(), change);
    }
    write(change, event);
}

void IcsEvent::exclude(Instant originalStart) {
    if (auto* change = changedAt(originalStart)) {
        icalcomponent_remove_component(root_.get(), change);
        icalcomponent_free(change);
    }
    auto form = this->form();
    addIcsTime(master(), ICAL_EXDATE_PROPERTY, icsTime(originalStart, form, root_.get(), calendar_),
               form);
    stamp(master());
}

void IcsEvent::endBefore(Instant originalStart) {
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
            recurrence.until =
                icsTime(originalStart - seconds{1}, untilForm, root_.get(), calendar_);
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

IcsEvent IcsEvent::restFrom(Instant originalStart, const std::string& uid,
                            const StoreEvent& event) const {
    IcsEvent rest(*this);
    auto* master = rest.master();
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
    rest.removeChanged(farPast, false);
    rest.removeTimesFrom(ICAL_RDATE_PROPERTY, originalStart, true);
    rest.removeTimesFrom(ICAL_EXDATE_PROPERTY, originalStart, true);
    auto by = *event.start - originalStart;
    rest.shiftTimes(ICAL_RDATE_PROPERTY, by);
    rest.shiftTimes(ICAL_EXDATE_PROPERTY, by);
    removeAll(master, ICAL_CREATED_PROPERTY);
    icalcomponent_add_property(master, icalproperty_new_created(utcNow()));
    removeAll(master, ICAL_SEQUENCE_PROPERTY);
    rest.write(master, event);
    return rest;
}

void IcsEvent::removeTimesFrom(icalproperty_kind kind, Instant from, bool before) {
    for (auto* property : propertiesOf(master(), kind)) {
        auto instant = instantOf(property);
        if (before ? instant < from : instant >= from) {
            icalcomponent_remove_property(master(), property);
            icalproperty_free(property);
        }
    }
}

void IcsEvent::shiftTimes(icalproperty_kind kind, seconds by) {
    auto* master = this->master();
    for (auto* property : propertiesOf(master, kind)) {
        auto form = icsTimeFormOf(property);
        auto time = icsTime(instantOf(property) + by, form, root_.get(), calendar_);
        if (form.kind == IcsTimeForm::Kind::utc)
            time.zone = icaltimezone_get_utc_timezone();
        icalcomponent_remove_property(master, property);
        icalproperty_free(property);
        addIcsTime(master, kind, time, form);
    }
}

void IcsEvent::removeChanged(Instant from, bool before) {
    for (auto* change : changed()) {
        auto originalStart =
            instantOf(icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY));
        if (before ? originalStart < from : originalStart >= from) {
            icalcomponent_remove_component(root_.get(), change);
            icalcomponent_free(change);
        }
    }
}

} // namespace norvalle
