// Small readers and writers of libical components shared by the event file code.

#include "app/services/IcsEventPrivate.hpp"
#include "app/services/IcsQuietText.hpp"

#include <ctime>

namespace norvalle::ics {

// The tree libical reads from `text`; it may be null, which callers check. `complaints` may be
// null too, when nobody wants to hear them.
Component parsed(const std::string& text, std::vector<std::string>* complaints) {
    // Set before parsing, so that an error in a damaged file is returned by libical and does not
    // end the program.
    icalerror_set_errors_are_fatal(0);
    auto quiet = icsQuietText(text);
    if (complaints)
        *complaints = std::move(quiet.complaints);
    // The quieted text is parsed where icsQuietText gives one, otherwise the text as it came.
    return Component(icalparser_parse_string((quiet.text ? *quiet.text : text).c_str()));
}

// Gathered first and used later, because libical keeps the position of such a walk inside the
// component: callers can then remove properties or start another walk over it. The component still
// owns what the pointers name.
std::vector<icalproperty*> propertiesOf(icalcomponent* component, icalproperty_kind kind) {
    std::vector<icalproperty*> found;
    for (auto* property = icalcomponent_get_first_property(component, kind); property;
         property = icalcomponent_get_next_property(component, kind))
        found.push_back(property);
    return found;
}

void removeAll(icalcomponent* component, icalproperty_kind kind) {
    for (auto* property : propertiesOf(component, kind)) {
        // Removing only detaches the property and hands it back, so it has to be freed here or it
        // would leak.
        icalcomponent_remove_property(component, property);
        icalproperty_free(property);
    }
}

icaltimetype utcNow() {
    return icaltime_from_timet_with_zone(std::time(nullptr), 0, icaltimezone_get_utc_timezone());
}

// The old stamps go before the new ones are added: revisionOf reads the first DTSTAMP, so one left
// in front would hide the new time.
void stamp(icalcomponent* component) {
    removeAll(component, ICAL_LASTMODIFIED_PROPERTY);
    removeAll(component, ICAL_DTSTAMP_PROPERTY);
    icalcomponent_add_property(component, icalproperty_new_lastmodified(utcNow()));
    icalcomponent_add_property(component, icalproperty_new_dtstamp(utcNow()));
}

// None takes the property out, while an empty string still adds one. Repeated properties of the
// kind shrink to the one written.
void setText(icalcomponent* component, icalproperty_kind kind,
             const std::optional<std::string>& text) {
    removeAll(component, kind);
    if (!text)
        return;
    auto* property = icalproperty_new(kind);
    icalproperty_set_value(property, icalvalue_new_text(text->c_str()));
    icalcomponent_add_property(component, property);
}

// Reads the first property of the kind alone; one without a value counts as missing.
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

// A missing UID reads as the empty string, so parseAll gathers all events without one under a
// single key, which `problem` then refuses.
std::string uidOf(icalcomponent* component) {
    const char* uid = icalcomponent_get_uid(component);
    return uid ? uid : "";
}

// A missing SEQUENCE counts as 0: a component without one ties with one that says SEQUENCE:0, and
// revisionOf goes on to compare their DTSTAMPs.
std::int64_t sequenceOf(icalcomponent* component) {
    auto* property = icalcomponent_get_first_property(component, ICAL_SEQUENCE_PROPERTY);
    return property ? icalproperty_get_sequence(property) : 0;
}

bool validStart(icalcomponent* component) {
    auto* start = icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY);
    if (!start)
        return false;
    // libical's own check refuses the years past 3000 that its parser reads.
    auto time = icsTimeOf(start);
    // Each part is held to its own range: year 9999 passes, year 10000 or month 13 does not.
    return !icaltime_is_null_time(time) && time.year >= 1 && time.year <= 9999 && time.month >= 1 &&
           time.month <= 12 && time.day >= 1 && time.day <= 31;
}

// None means that no STATUS is written; any value other than tentative or cancelled reads as
// confirmed.
std::optional<EventStatus> statusOf(icalcomponent* component) {
    auto* property = icalcomponent_get_first_property(component, ICAL_STATUS_PROPERTY);
    if (!property)
        return std::nullopt;
    switch (icalproperty_get_status(property)) {
    case ICAL_STATUS_TENTATIVE:
        return EventStatus::tentative;
    case ICAL_STATUS_CANCELLED:
        return EventStatus::cancelled;
    default:
        return EventStatus::confirmed;
    }
}

// Confirmed is written as no STATUS at all, so statusOf gives none after it.
void setStatus(icalcomponent* component, EventStatus status) {
    removeAll(component, ICAL_STATUS_PROPERTY);
    if (status == EventStatus::tentative)
        icalcomponent_add_property(component, icalproperty_new_status(ICAL_STATUS_TENTATIVE));
    else if (status == EventStatus::cancelled)
        icalcomponent_add_property(component, icalproperty_new_status(ICAL_STATUS_CANCELLED));
}

// True for a changed occurrence whose RECURRENCE-ID carries RANGE=THISANDFUTURE; without the
// property or the parameter it stands for itself alone.
bool rulesLaterOccurrences(icalcomponent* change) {
    auto* id = icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY);
    auto* range = id ? icalproperty_get_first_parameter(id, ICAL_RANGE_PARAMETER) : nullptr;
    return range && icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE;
}

// How many event components of each UID the calendar holds at any depth. Walked with a
// list, not recursion: the depth of a damaged file is not bounded.
std::unordered_map<std::string, std::size_t> eventComponentsAtAnyDepth(icalcomponent* root) {
    std::unordered_map<std::string, std::size_t> counts;
    std::vector<icalcomponent*> left{root};
    while (!left.empty()) {
        auto* component = left.back();
        left.pop_back();
        for (auto* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); inner;
             inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
            if (icalcomponent_isa(inner) == ICAL_VEVENT_COMPONENT)
                ++counts[uidOf(inner)];
            // Components of every kind are walked into, so an event nested in another event counts
            // too: two with the same UID, one inside the other, give 2 here where componentsOf on
            // the calendar finds 1.
            left.push_back(inner);
        }
    }
    return counts;
}

namespace {

// Marks each event of a calendar sent to call off (METHOD:CANCEL) as called off, as
// RFC 5546 §3.2.5 has it, where it does not say so itself.
void markCancellations(icalcomponent* calendar) {
    if (!icalcomponent_get_first_property(calendar, ICAL_METHOD_PROPERTY) ||
        icalcomponent_get_method(calendar) != ICAL_METHOD_CANCEL)
        return;
    for (auto* event : componentsOf(calendar, ICAL_VEVENT_COMPONENT))
        if (!icalcomponent_get_first_property(event, ICAL_STATUS_PROPERTY))
            icalcomponent_add_property(event, icalproperty_new_status(ICAL_STATUS_CANCELLED));
}

} // namespace

// Takes `root` over and gives back one VCALENDAR where it can. A text with several calendars comes
// from the parser as an XROOT around them, and these are joined. Null and roots of other kinds
// pass through unchanged; parseAll refuses them.
Component oneCalendar(Component root) {
    if (!root)
        return root;
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        markCancellations(root.get());
        return root;
    }
    if (icalcomponent_isa(root.get()) != ICAL_XROOT_COMPONENT)
        return root;
    auto calendars = componentsOf(root.get(), ICAL_VCALENDAR_COMPONENT);
    if (calendars.empty())
        return root;
    Component joined(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    // The first calendar's properties stand for all. METHOD stays behind, as it speaks for its own
    // calendar only: a CANCEL in front would otherwise cover the events of the others.
    for (auto* property : propertiesOf(calendars.front(), ICAL_ANY_PROPERTY))
        if (icalproperty_isa(property) != ICAL_METHOD_PROPERTY)
            icalcomponent_add_property(joined.get(), icalproperty_new_clone(property));
    for (auto* calendar : calendars) {
        // Done while the events are still in their own calendar, since the joined one no longer
        // tells which METHOD applied to them.
        markCancellations(calendar);
        for (auto* inner : componentsOf(calendar, ICAL_ANY_COMPONENT)) {
            // A component has one parent, so it leaves the old calendar before the new one takes
            // it. The walk goes over a gathered list, which the removal does not disturb.
            icalcomponent_remove_component(calendar, inner);
            icalcomponent_add_component(joined.get(), inner);
        }
    }
    return joined;
}

// The direct children of `root` only, in file order, gathered for the same reason as in
// propertiesOf: dropSupersededVersions removes components while it goes through them.
std::vector<icalcomponent*> componentsOf(icalcomponent* root, icalcomponent_kind kind) {
    std::vector<icalcomponent*> found;
    for (auto* component = icalcomponent_get_first_component(root, kind); component;
         component = icalcomponent_get_next_component(root, kind))
        found.push_back(component);
    return found;
}

} // namespace norvalle::ics
