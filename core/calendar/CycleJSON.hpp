/*
 * Declares the single table that pairs each JSON key with a field of Cycle, and the two
 * conversions built on it. The table also feeds the hash of a cycle, so a change here reaches both
 * the stored form and hashing.
 */
#pragma once

#include "core/calendar/Cycle.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/RawValueJSON.hpp"

#include <tuple>
#include <type_traits>

namespace norvalle {

// A field added to Cycle needs a line here, or JSON and the hash pass over it while the defaulted
// operator== still compares it. The unused argument lets generic code find this overload by type.
constexpr auto jsonMembersOf(std::type_identity<Cycle>) {
    return std::tuple{
        jsonMember("trackerId", &Cycle::trackerId),
        jsonMember("status", &Cycle::status),
        jsonMember("dueDate", &Cycle::dueDate),
        jsonMember("bookFrom", &Cycle::bookFrom),
        jsonMember("momentEnd", &Cycle::momentEnd),
        jsonMember("leadTimeDays", &Cycle::leadTimeDays),
        jsonMember("seasonStart", &Cycle::seasonStart),
        jsonMember("appointmentDate", &Cycle::appointmentDate),
        jsonMember("appointmentTime", &Cycle::appointmentTime),
        jsonMember("appointmentPlace", &Cycle::appointmentPlace),
        jsonMember("snoozedUntil", &Cycle::snoozedUntil),
        jsonMember("actionDate", &Cycle::actionDate),
        jsonMember("urgency", &Cycle::urgency),
        jsonMember("bookNow", &Cycle::bookNow),
        jsonMember("snoozed", &Cycle::snoozed),
        jsonMember("bookmarked", &Cycle::bookmarked),
        jsonMember("presumedDone", &Cycle::presumedDone),
        jsonMember("presumedDoneOn", &Cycle::presumedDoneOn),
        jsonMember("lastDoneOn", &Cycle::lastDoneOn),
    };
}

JSONValue toJSON(const Cycle& cycle);
Cycle fromJSON(const JSONValue& json, std::type_identity<Cycle>);

} // namespace norvalle
