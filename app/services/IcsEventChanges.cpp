// Changing an event: writing its values, moving, ending and splitting its series.

#include "app/services/IcsEventPrivate.hpp"
#include "app/services/WholeDay.hpp"

#include <algorithm>
#include <iterator>

namespace norvalle {

using namespace ics;
using std::chrono::seconds;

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
    // The changed occurrences are told by the old UID: drop them before it changes.
    rest->removeChanged(farPast, false);
    icalcomponent_set_uid(master, uid.c_str());
    auto ownRules = propertiesOf(this->master(), ICAL_RRULE_PROPERTY);
    auto restRules = propertiesOf(master, ICAL_RRULE_PROPERTY);
    for (std::size_t i = 0; i < restRules.size() && i < ownRules.size(); ++i) {
        auto recurrence = icalproperty_get_rrule(restRules[i]);
        if (recurrence.count <= 0)
            continue;
        // Starts too many to count leave the rest its whole count: more, never fewer.
        if (auto before = ruleCountBefore(ownRules[i], originalStart)) {
            recurrence.count -= int(*before);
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
    listed.reset();
    for (auto* property : propertiesOf(master(), kind)) {
        auto instant = instantOf(property);
        if (before ? instant < from : instant >= from) {
            icalcomponent_remove_property(master(), property);
            icalproperty_free(property);
        }
    }
}

void IcsEvent::Parts::shiftTimes(icalproperty_kind kind, seconds by) {
    listed.reset();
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
