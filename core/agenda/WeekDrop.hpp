#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/LocalDateTime.hpp"

namespace norvalle {

// What dropping a thing on a day or a moment of the week grid does.
enum class WeekDrop {
    book,       // book the appointment there
    reschedule, // move the booked appointment there
    plan,       // plan the task there
    movePlan,   // move the task's planned moment there
    done,       // move a recorded completion there
    complete,   // record the thing as done there
    replan,     // plan again what a completion stands for
};

template <> struct RawValues<WeekDrop> {
    static constexpr std::string_view name = "WeekDrop";
    static constexpr std::array<std::string_view, 7> texts = {
        "book", "reschedule", "plan", "movePlan", "done", "complete", "replan",
    };
};

// Completions (`done`, `complete`) land on or before the reference, every other
// kind on or after it; the reference itself suits every kind.
bool allows(WeekDrop kind, CalendarDate day, CalendarDate reference);
bool allows(WeekDrop kind, const LocalDateTime& moment, const LocalDateTime& reference);

// The kind itself where it may land; otherwise a completion becomes `replan`
// and every other kind `complete`.
WeekDrop resolved(WeekDrop kind, CalendarDate day, CalendarDate reference);
WeekDrop resolved(WeekDrop kind, const LocalDateTime& moment, const LocalDateTime& reference);

} // namespace norvalle
