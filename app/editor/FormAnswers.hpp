#pragma once

// The answers of the thing form and the small types they are made of: a plain value
// that the form's state holds and its widgets show.

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateDuration.hpp"
#include "core/calendar/Mode.hpp"
#include "core/planners/DateAnswer.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace norvalle {

// For whom the thing is.
struct FormChoice {
    enum class Kind { contact, group, user, newContact };

    Kind kind = Kind::user;
    // The contact or group id; empty otherwise.
    std::string id;

    static FormChoice contact(std::string id) { return {Kind::contact, std::move(id)}; }
    static FormChoice group(std::string id) { return {Kind::group, std::move(id)}; }
    static FormChoice user() { return {}; }
    static FormChoice newContact() { return {Kind::newContact, {}}; }

    bool operator==(const FormChoice&) const = default;
};

// How often the thing comes back: one of the usual intervals, or a free one made of
// `every` and `unit` (no usual duration).
struct FormRhythm {
    std::optional<DateDuration> usual;

    static FormRhythm other() { return {}; }
    bool isOther() const { return !usual; }
    bool operator==(const FormRhythm&) const = default;
};

enum class FormUnit { days, weeks, months, years };
// Which kind of date answer is chosen.
enum class FormWay { within, before, lastOn, lastAgo, asap };
// The focusable fields.
enum class FormField { title, within, before, lastOn, lastAgo, note };
// The questions, in the order the form shows them; the note always comes last.
enum class FormStep { what, who, recurs, often, appointment, wait, date, note };

struct FormAnswers {
    std::string title;
    FormChoice choice;
    std::string newFirstName;
    std::string newLastName;
    std::string newLocation;
    std::string category = "other";
    bool recurs = true;
    FormRhythm rhythm;
    std::int64_t every = 1;
    FormUnit unit = FormUnit::years;
    Mode mode = Mode::appointment;
    std::int64_t waitDays = 0;
    FormWay way = FormWay::within;
    DateDuration within;
    CalendarDate before;
    CalendarDate lastOn;
    DateDuration lastAgo;
    CalendarDate validUntil;
    std::string noteText;

    bool operator==(const FormAnswers&) const = default;
};

// The proposed answers the assistant was unsure of.
struct FormGuesses {
    std::optional<std::string> title;
    std::optional<std::string> category;
    std::optional<bool> comesBack;
    std::optional<DateDuration> every;
    std::optional<Mode> mode;
    // A contact or group id.
    std::optional<std::string> person;
    std::optional<DateAnswer> date;

    bool operator==(const FormGuesses&) const = default;
};

} // namespace norvalle
