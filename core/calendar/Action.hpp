/*
 * Carries one user action as a tagged union: a payload struct per case, held in a variant and
 * built by the static factory of the matching name. The kind is not stored but derived from the
 * variant's index, so the variant's alternatives, the enumerators and the RawValues texts form one
 * table in three places that must stay aligned. Dates, times and ids are plain values here; the
 * factories store them without checking them.
 */
#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/SnoozePeriod.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace norvalle {

// One thing a user does to a thing's timing; the engine decides what it means.
struct Action {
    // An appointment made on `bookedOn` (today when absent) for `appointmentDate`;
    // `atExit` records that it was made on leaving the previous visit.
    struct Book {
        CalendarDate appointmentDate;
        std::optional<std::string> appointmentTime;
        std::optional<std::string> place;
        std::optional<CalendarDate> bookedOn;
        bool atExit = false;
        bool operator==(const Book&) const = default;
    };
    struct Reschedule {
        CalendarDate appointmentDate;
        std::optional<std::string> appointmentTime;
        bool operator==(const Reschedule&) const = default;
    };
    struct Complete {
        // An absent day or time is kept as absent; no default is filled in here.
        std::optional<CalendarDate> completedOn;
        std::optional<std::string> time;
        bool operator==(const Complete&) const = default;
    };
    struct Snooze {
        // The default applies only when the struct is built directly, since the snooze factory
        // requires a period.
        SnoozePeriod period = SnoozePeriod::week;
        bool operator==(const Snooze&) const = default;
    };
    struct Bookmark {
        bool on = false;
        bool operator==(const Bookmark&) const = default;
    };
    struct NotDone {
        std::optional<std::string> occurrenceId;
        bool operator==(const NotDone&) const = default;
    };
    struct EditCompletion {
        std::string occurrenceId;
        CalendarDate completedOn;
        std::optional<std::string> time;
        bool operator==(const EditCompletion&) const = default;
    };
    struct AddPastCompletion {
        CalendarDate completedOn;
        bool operator==(const AddPastCompletion&) const = default;
    };
    // Holds the same data as AddPastCompletion, so only the variant's alternative tells the two
    // actions apart.
    struct SetLastTime {
        CalendarDate completedOn;
        bool operator==(const SetLastTime&) const = default;
    };
    // The case itself is the whole message, so two of these are always equal.
    struct CancelAppointment {
        bool operator==(const CancelAppointment&) const = default;
    };
    struct SkipCycle {
        bool operator==(const SkipCycle&) const = default;
    };

    // The cases in tag order.
    enum class Kind {
        // Values count up from 0 in step with the variant's alternatives. A new case takes the
        // same position here, in the variant and in the texts.
        book,
        reschedule,
        complete,
        snooze,
        bookmark,
        notDone,
        editCompletion,
        addPastCompletion,
        setLastTime,
        cancelAppointment,
        skipCycle,
    };

    // A default-built Action holds the first alternative, a Book whose date is day number 0,
    // 1970-01-01.
    std::variant<Book, Reschedule, Complete, Snooze, Bookmark, NotDone, EditCompletion,
                 AddPastCompletion, SetLastTime, CancelAppointment, SkipCycle>
        value;

    static Action book(CalendarDate appointmentDate,
                       std::optional<std::string> appointmentTime = std::nullopt,
                       std::optional<std::string> place = std::nullopt,
                       std::optional<CalendarDate> bookedOn = std::nullopt, bool atExit = false) {
        return {
            Book{appointmentDate, std::move(appointmentTime), std::move(place), bookedOn, atExit}};
    }
    static Action reschedule(CalendarDate appointmentDate,
                             std::optional<std::string> appointmentTime = std::nullopt) {
        return {Reschedule{appointmentDate, std::move(appointmentTime)}};
    }
    static Action complete(std::optional<CalendarDate> completedOn = std::nullopt,
                           std::optional<std::string> time = std::nullopt) {
        return {Complete{completedOn, std::move(time)}};
    }
    static Action snooze(SnoozePeriod period) { return {Snooze{period}}; }
    static Action bookmark(bool on) { return {Bookmark{on}}; }
    static Action notDone(std::optional<std::string> occurrenceId = std::nullopt) {
        return {NotDone{std::move(occurrenceId)}};
    }
    static Action editCompletion(std::string occurrenceId, CalendarDate completedOn,
                                 std::optional<std::string> time = std::nullopt) {
        return {EditCompletion{std::move(occurrenceId), completedOn, std::move(time)}};
    }
    static Action addPastCompletion(CalendarDate completedOn) {
        return {AddPastCompletion{completedOn}};
    }
    static Action setLastTime(CalendarDate completedOn) { return {SetLastTime{completedOn}}; }
    static Action cancelAppointment() { return {CancelAppointment{}}; }
    static Action skipCycle() { return {SkipCycle{}}; }

    // Snooze is alternative 3, which gives Kind::snooze and texts[3], "snooze". Reordering only
    // one of the lists still compiles but mislabels actions.
    Kind kind() const { return static_cast<Kind>(value.index()); }

    // Compares the alternative before the payload, so addPastCompletion and setLastTime for the
    // same day are unequal.
    bool operator==(const Action&) const = default;
};

// The case names, as written in the JSON "type" key.
template <> struct RawValues<Action::Kind> {
    static constexpr std::string_view name = "Action";
    // The fixed length rejects a twelfth text at compile time, but a text left out would only
    // leave an empty entry at the end.
    static constexpr std::array<std::string_view, 11> texts = {
        "book",        "reschedule",        "complete",       "snooze",
        "bookmark",    "notDone",           "editCompletion", "addPastCompletion",
        "setLastTime", "cancelAppointment", "skipCycle",
    };
};

} // namespace norvalle
