// Changing an event: writing its values, moving, ending and splitting its series.

#include "app/services/IcsEventPrivate.hpp"
#include "app/services/IcsWallSeconds.hpp"
#include "app/services/WholeDay.hpp"

#include <algorithm>
#include <iterator>

namespace norvalle {

using namespace ics;
using std::chrono::seconds;

IcsTimeForm IcsEvent::Parts::writtenForm(icalcomponent* component, bool isAllDay) const {
    if (isAllDay)
        return {IcsTimeForm::Kind::date, {}};
    auto* start = icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY);
    auto form = master() && component != master() ? this->form()
                : start                           ? icsTimeFormOf(start)
                                                  : IcsTimeForm{};
    if (form.kind == IcsTimeForm::Kind::date)
        form = IcsTimeForm{};
    return form;
}

void IcsEvent::Parts::write(icalcomponent* component, const StoreEvent& event) const {
    auto form = writtenForm(component, event.isAllDay);
    if (event.isAllDay) {
        auto [first, afterLast] = wholeDays(calendar, *event.start, *event.end);
        setIcsTime(component, ICAL_DTSTART_PROPERTY,
                   icsTime(calendar.startOfDay(first), form, root.get(), calendar), form);
        setIcsTime(component, ICAL_DTEND_PROPERTY,
                   icsTime(calendar.startOfDay(afterLast), form, root.get(), calendar), form);
    } else {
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

void IcsEvent::Parts::dropInlineAttachments(icalcomponent* component) const {
    for (auto* property : propertiesOf(component, ICAL_X_PROPERTY)) {
        const char* name = icalproperty_get_x_name(property);
        const char* value = icalproperty_get_x(property);
        if (name && name == IcsUnreadLines::markerName() &&
            unread.standsForInlineAttachment(value ? value : "")) {
            icalcomponent_remove_property(component, property);
            icalproperty_free(property);
        }
    }
}

void IcsEvent::Parts::setAll(const StoreEvent& event, Instant originalStart) {
    auto* master = this->master();
    if (!master) {
        // An occurrence apart from its series is written where it stands.
        if (auto* change = changedAt(originalStart))
            write(change, event);
        return;
    }
    auto by = *event.start - originalStart;
    auto start = instantOf(icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY));
    auto shifted = event;
    shifted.start = start + by;
    shifted.end = *shifted.start + (*event.end - *event.start);
    if (!repeats()) {
        write(master, shifted);
        return;
    }
    IcsRuleSteps steps;
    auto before = occurrence(originalStart, excluded(), steps).value_or(event);
    auto move = startMove(start, shifted);
    moveTimes(ICAL_EXDATE_PROPERTY, move);
    moveTimes(ICAL_RDATE_PROPERTY, move);
    moveUntil(move);
    // The edited occurrence's own change gave the values now written over the series.
    auto changes = changedByStart();
    std::erase_if(changes, [&](const auto& each) {
        if (each.first != originalStart)
            return false;
        icalcomponent_remove_component(root.get(), each.second);
        icalcomponent_free(each.second);
        return true;
    });
    write(master, shifted);
    carryChanges(changes, move, originalStart, before, event);
}

void IcsEvent::Parts::setOccurrence(const StoreEvent& event, Instant originalStart) {
    auto* change = changedAt(originalStart);
    if (change && rulesLaterOccurrences(change)) {
        handOverLaterOccurrences(change, originalStart);
        auto* id = icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY);
        icalproperty_remove_parameter_by_kind(id, ICAL_RANGE_PARAMETER);
    }
    if (!change) {
        // The occurrence's own values: those of the series, or of the change that holds
        // for it as for every later one.
        auto stretches = this->stretches(changedByStart());
        change = icalcomponent_new_clone(stretchAt(stretches, originalStart).values);
        for (auto kind :
             {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY, ICAL_EXRULE_PROPERTY})
            removeAll(change, kind);
        // The series keeps its inline attachments: a copy in each changed occurrence
        // would grow the file by megabytes a change.
        dropInlineAttachments(change);
        auto form = this->form();
        setIcsTime(change, ICAL_RECURRENCEID_PROPERTY,
                   icsTime(originalStart, form, root.get(), calendar), form);
        icalcomponent_add_component(root.get(), change);
    }
    write(change, event);
}

void IcsEvent::Parts::exclude(Instant originalStart) {
    if (auto* change = changedAt(originalStart)) {
        handOverLaterOccurrences(change, originalStart);
        icalcomponent_remove_component(root.get(), change);
        icalcomponent_free(change);
    }
    // Apart from its series, an occurrence is left out with its component.
    if (!master())
        return;
    auto form = this->form();
    addIcsTime(master(), ICAL_EXDATE_PROPERTY, icsTime(originalStart, form, root.get(), calendar),
               form);
    listed.reset();
    stamp(master());
}

// When `change`, which holds for every later occurrence, no longer does (it is left out,
// or changed for its own occurrence only), the next occurrence it held for that has no
// change of its own takes its values and its move, and holds for the later ones in turn.
void IcsEvent::Parts::handOverLaterOccurrences(icalcomponent* change, Instant originalStart) {
    if (!rulesLaterOccurrences(change))
        return;
    auto changes = changedByStart();
    auto until = farFuture;
    for (auto& [start, other] : changes)
        if (start > originalStart && rulesLaterOccurrences(other)) {
            until = start;
            break;
        }
    IcsRuleSteps steps;
    auto next = starts(originalStart + seconds{1}, until, changes.size() + 1, originalStart,
                       excluded(), steps);
    auto heirStart = std::find_if(next.begin(), next.end(), [&](Instant start) {
        return std::none_of(changes.begin(), changes.end(),
                            [&](auto& each) { return each.first == start; });
    });
    if (heirStart == next.end())
        return;
    auto stretch = stretchOf(change, originalStart);
    auto* heir = icalcomponent_new_clone(change);
    auto form = this->form();
    setIcsTime(heir, ICAL_RECURRENCEID_PROPERTY, icsTime(*heirStart, form, root.get(), calendar),
               form);
    icalproperty_add_parameter(icalcomponent_get_first_property(heir, ICAL_RECURRENCEID_PROPERTY),
                               icalparameter_new_range(ICAL_RANGE_THISANDFUTURE));
    icalcomponent_add_component(root.get(), heir);
    write(heir, occurrenceFrom(change, *heirStart, movedStart(stretch, *heirStart)));
}

void IcsEvent::Parts::endBefore(Instant originalStart) {
    auto* master = this->master();
    auto form = this->form();
    for (auto* rule : propertiesOf(master, ICAL_RRULE_PROPERTY)) {
        auto recurrence = icalproperty_get_rrule(rule);
        // Starts too many to count end at UNTIL instead, which keeps the same ones.
        auto before = recurrence.count > 0 ? ruleCountBefore(rule, originalStart) : std::nullopt;
        if (before) {
            recurrence.count = int(*before);
        } else {
            recurrence.count = 0;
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
    IcsRuleSteps steps;
    auto before = occurrence(originalStart, excluded(), steps).value_or(event);
    auto rest = std::make_unique<Parts>(*this);
    auto* master = rest->master();
    // A change that holds for every occurrence from before `originalStart` on gives the
    // rest its values; the rules and listed dates stay the series' own.
    auto stretches = rest->stretches(rest->changedByStart());
    if (auto* values = stretchAt(stretches, originalStart).values; values != master) {
        static constexpr icalproperty_kind seriesOwn[] = {
            ICAL_UID_PROPERTY,    ICAL_RRULE_PROPERTY,  ICAL_RDATE_PROPERTY,
            ICAL_EXDATE_PROPERTY, ICAL_EXRULE_PROPERTY, ICAL_RECURRENCEID_PROPERTY};
        auto isSeriesOwn = [](icalproperty* property) {
            return std::find(std::begin(seriesOwn), std::end(seriesOwn),
                             icalproperty_isa(property)) != std::end(seriesOwn);
        };
        for (auto* property : propertiesOf(master, ICAL_ANY_PROPERTY))
            if (!isSeriesOwn(property)) {
                icalcomponent_remove_property(master, property);
                icalproperty_free(property);
            }
        for (auto* property : propertiesOf(values, ICAL_ANY_PROPERTY))
            if (!isSeriesOwn(property))
                icalcomponent_add_property(master, icalproperty_new_clone(property));
    }
    // The changes up to the edited occurrence, its own included, stay with the series that
    // ends; the later ones go with the rest, under its UID.
    auto changes = rest->changedByStart();
    std::erase_if(changes, [&](const auto& each) {
        if (each.first > originalStart)
            return false;
        icalcomponent_remove_component(rest->root.get(), each.second);
        icalcomponent_free(each.second);
        return true;
    });
    icalcomponent_set_uid(master, uid.c_str());
    for (auto& each : changes)
        icalcomponent_set_uid(each.second, uid.c_str());
    auto ownRules = propertiesOf(this->master(), ICAL_RRULE_PROPERTY);
    auto restRules = propertiesOf(master, ICAL_RRULE_PROPERTY);
    for (std::size_t i = 0; i < restRules.size() && i < ownRules.size(); ++i) {
        auto recurrence = icalproperty_get_rrule(restRules[i]);
        if (recurrence.count <= 0)
            continue;
        // Starts too many to count leave the rest its whole count: more, never fewer.
        if (auto counted = ruleCountBefore(ownRules[i], originalStart)) {
            recurrence.count -= int(*counted);
            icalproperty_set_rrule(restRules[i], recurrence);
        }
    }
    rest->removeTimesFrom(ICAL_RDATE_PROPERTY, originalStart, true);
    rest->removeTimesFrom(ICAL_EXDATE_PROPERTY, originalStart, true);
    auto move = rest->startMove(originalStart, event);
    rest->moveTimes(ICAL_RDATE_PROPERTY, move);
    rest->moveTimes(ICAL_EXDATE_PROPERTY, move);
    rest->moveUntil(move);
    removeAll(master, ICAL_CREATED_PROPERTY);
    icalcomponent_add_property(master, icalproperty_new_created(utcNow()));
    removeAll(master, ICAL_SEQUENCE_PROPERTY);
    rest->write(master, event);
    rest->carryChanges(changes, move, originalStart, before, event);
    return rest;
}

IcsEvent::Parts::StartMove IcsEvent::Parts::startMove(Instant originalStart,
                                                      const StoreEvent& event) const {
    StartMove move{form(), writtenForm(master(), event.isAllDay), {}, 0};
    move.like = icsTime(*event.start, move.to, root.get(), calendar);
    move.wallShift = wallSecondsOf(move.like) -
                     wallSecondsOf(icsTime(originalStart, move.from, root.get(), calendar));
    return move;
}

Instant IcsEvent::Parts::moved(const StartMove& move, Instant instant) const {
    auto wall = wallSecondsOf(icsTime(instant, move.from, root.get(), calendar)) + move.wallShift;
    return icsInstant(wallTimeAt(wall, move.like), move.to, root.get(), calendar);
}

// Moves the end of each rule, kept in the form it is written in; a series that changes
// kind writes it as a rule of its new start must (days, floating times, else UTC).
void IcsEvent::Parts::moveUntil(const StartMove& move) {
    for (auto* rule : propertiesOf(master(), ICAL_RRULE_PROPERTY)) {
        auto recurrence = icalproperty_get_rrule(rule);
        if (icaltime_is_null_time(recurrence.until))
            continue;
        auto untilForm = recurrence.until.is_date ? IcsTimeForm{IcsTimeForm::Kind::date, {}}
                         : icaltime_is_utc(recurrence.until) ? IcsTimeForm{}
                                                             : move.from;
        auto until = moved(move, icsInstant(recurrence.until, untilForm, root.get(), calendar));
        if (move.changesKind())
            untilForm = move.to.kind == IcsTimeForm::Kind::date ||
                                move.to.kind == IcsTimeForm::Kind::floating
                            ? move.to
                            : IcsTimeForm{};
        recurrence.until = icsTime(until, untilForm, root.get(), calendar);
        if (untilForm.kind == IcsTimeForm::Kind::utc)
            recurrence.until.zone = icaltimezone_get_utc_timezone();
        icalproperty_set_rrule(rule, recurrence);
    }
}

void IcsEvent::Parts::removeTimesFrom(icalproperty_kind kind, Instant from, bool before) {
    listed.reset();
    bool wholeDays = isWholeDaySeries();
    for (auto* property : propertiesOf(master(), kind)) {
        auto instant = originalStartOf(property, wholeDays);
        if (before ? instant < from : instant >= from) {
            icalcomponent_remove_property(master(), property);
            icalproperty_free(property);
        }
    }
}

void IcsEvent::Parts::moveTimes(icalproperty_kind kind, const StartMove& move) {
    listed.reset();
    auto* master = this->master();
    bool wholeDays = isWholeDaySeries();
    for (auto* property : propertiesOf(master, kind)) {
        auto form = move.changesKind() ? move.to : icsTimeFormOf(property);
        auto time =
            icsTime(moved(move, originalStartOf(property, wholeDays)), form, root.get(), calendar);
        if (form.kind == IcsTimeForm::Kind::utc)
            time.zone = icaltimezone_get_utc_timezone();
        icalcomponent_remove_property(master, property);
        icalproperty_free(property);
        addIcsTime(master, kind, time, form);
    }
}

void IcsEvent::Parts::removeChanged(Instant from, bool before) {
    bool wholeDays = isWholeDaySeries();
    for (auto* change : changed()) {
        auto originalStart = originalStartOf(
            icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY), wholeDays);
        if (before ? originalStart < from : originalStart >= from) {
            icalcomponent_remove_component(root.get(), change);
            icalcomponent_free(change);
        }
    }
}

namespace {

// How far an occurrence stands from its original start, and how long it lasts: in days
// for a whole-day one, else in seconds.
std::pair<std::int64_t, std::int64_t> placeOf(const StoreEvent& event, Instant originalStart,
                                              const DayBridge& calendar) {
    if (event.isAllDay) {
        auto first = calendar.day(*event.start);
        return {first.daysSince(calendar.day(originalStart)),
                calendar.day(*event.end).daysSince(first)};
    }
    return {secondsOf(*event.start) - secondsOf(originalStart),
            secondsOf(*event.end) - secondsOf(*event.start)};
}

} // namespace

// Each change keeps what it changed. A value it shares with the edited occurrence as that
// was (`before`) is one the edit gave the series, and it takes the edit's (`after`): a
// title, place or notes it held; the start the series now gives it when it stood as far
// from its original start as the edited occurrence did, with the series' new length when
// it had the same. A change moved elsewhere keeps its start and end, which the user set.
void IcsEvent::Parts::carryChanges(const std::vector<std::pair<Instant, icalcomponent*>>& changes,
                                   const StartMove& move, Instant originalStart,
                                   const StoreEvent& before, const StoreEvent& after) {
    auto* master = this->master();
    auto [beforeShift, beforeLength] = placeOf(before, originalStart, calendar);
    for (auto& [changedStart, change] : changes) {
        auto own = occurrenceFrom(
            change, changedStart,
            instantOf(icalcomponent_get_first_property(change, ICAL_DTSTART_PROPERTY)));
        auto movedStart = moved(move, changedStart);
        if (movedStart != changedStart || move.changesKind()) {
            bool later = rulesLaterOccurrences(change);
            setIcsTime(change, ICAL_RECURRENCEID_PROPERTY,
                       icsTime(movedStart, move.to, root.get(), calendar), move.to);
            if (later)
                icalproperty_add_parameter(
                    icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY),
                    icalparameter_new_range(ICAL_RANGE_THISANDFUTURE));
        }
        auto value = own;
        if (own.title == before.title)
            value.title = after.title;
        if (own.location == before.location)
            value.location = after.location;
        if (own.notes == before.notes)
            value.notes = after.notes;
        auto plain = occurrenceFrom(master, movedStart, movedStart);
        auto [ownShift, ownLength] = placeOf(own, changedStart, calendar);
        bool sameKind = own.isAllDay == before.isAllDay;
        bool heldStart = sameKind && ownShift == beforeShift;
        bool heldLength = sameKind && ownLength == beforeLength;
        if (heldStart && (heldLength || before.isAllDay != after.isAllDay)) {
            value.isAllDay = plain.isAllDay;
            value.start = plain.start;
            value.end = plain.end;
        } else if (heldStart) {
            value.start = plain.start;
            if (own.isAllDay) {
                auto first = calendar.day(*value.start);
                value.end =
                    wholeDayInstants(calendar, first, first.addingDays(ownLength + 1)).second;
            } else {
                value.end = *value.start + seconds{ownLength};
            }
        }
        if (value != own)
            write(change, value);
        else if (movedStart != changedStart)
            stamp(change);
    }
}

} // namespace norvalle
