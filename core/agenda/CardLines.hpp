#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Cycle.hpp"
#include "core/calendar/Rule.hpp"
#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <type_traits>

namespace norvalle {

// The facts a thing's card states below its title; the wording is the
// application's.
struct CardLines {
    struct Target {
        // `by`: due today or later; `since`: the due day has passed.
        enum class Key { by, since };
        Key key = Key::by;
        CalendarDate date;
        std::optional<std::int64_t> daysLeft;
        bool operator==(const Target&) const = default;
    };
    // Whom to call and by when, for things booked by appointment.
    struct Call {
        enum class Key { by, today, now };
        Key key = Key::by;
        std::optional<CalendarDate> date;
        std::optional<std::int64_t> daysLeft;
        std::int64_t waitDays = 0;
        bool operator==(const Call&) const = default;
    };
    // The one line of a folded card.
    struct Folded {
        enum class Key { callBy, callToday, callNow, doBy, doToday };
        Key key = Key::doBy;
        std::optional<CalendarDate> date;
        bool operator==(const Folded&) const = default;
    };

    std::optional<CalendarDate> lastDone;
    std::optional<Target> target;
    std::optional<Call> call;
    std::optional<Folded> folded;

    // Target, call and folded lines only for a thing to act on, not snoozed,
    // with a due day and a last day to act.
    static CardLines make(const Cycle& cycle, const Rule& rule, CalendarDate today);

    bool operator==(const CardLines&) const = default;
};

template <> struct RawValues<CardLines::Target::Key> {
    static constexpr std::string_view name = "CardLines.Target.Key";
    static constexpr std::array<std::string_view, 2> texts = {"by", "since"};
};
template <> struct RawValues<CardLines::Call::Key> {
    static constexpr std::string_view name = "CardLines.Call.Key";
    static constexpr std::array<std::string_view, 3> texts = {"by", "today", "now"};
};
template <> struct RawValues<CardLines::Folded::Key> {
    static constexpr std::string_view name = "CardLines.Folded.Key";
    static constexpr std::array<std::string_view, 5> texts = {"callBy", "callToday", "callNow",
                                                              "doBy", "doToday"};
};

JSONValue toJSON(const CardLines::Target& target);
CardLines::Target fromJSON(const JSONValue& json, std::type_identity<CardLines::Target>);
JSONValue toJSON(const CardLines::Call& call);
CardLines::Call fromJSON(const JSONValue& json, std::type_identity<CardLines::Call>);
JSONValue toJSON(const CardLines::Folded& folded);
CardLines::Folded fromJSON(const JSONValue& json, std::type_identity<CardLines::Folded>);
JSONValue toJSON(const CardLines& lines);
CardLines fromJSON(const JSONValue& json, std::type_identity<CardLines>);

} // namespace norvalle
