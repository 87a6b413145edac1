/*
 * Decides whether two records hold the same content bit for bit, so that a merge can settle a tie
 * without writing either as canonical text. A fieldsOf overload turns each record type into a
 * tuple of references, and identicalValues compares two such tuples. JSON goes through
 * identicalJSON, which calls itself for nested values, directly in arrays and through
 * identicalMembers in objects. The functions keep no state and only read their arguments.
 */
#include "core/merge/IdenticalContent.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <tuple>

namespace norvalle::Merge {
namespace {

// Every member of a record, bound in declaration order so that a member added to the
// record stops the build here until it is compared too. The tuples compare with
// std::string's byte equality; dates, durations, enumerations and Rule have
// defaulted operator== over such members.
auto fieldsOf(const Contact& value) {
    const auto& [id, firstName, lastName, location, notifyMode] = value;
    // The tuple holds references to the members of `value`, not copies, so it may be used only
    // while the record lives. The callers compare two tuples within one expression, where both
    // records are still there.
    return std::tie(id, firstName, lastName, location, notifyMode);
}

auto fieldsOf(const ContactGroup& value) {
    const auto& [id, name, sortOrder] = value;
    return std::tie(id, name, sortOrder);
}

auto fieldsOf(const GroupMember& value) {
    const auto& [groupId, contactId] = value;
    return std::tie(groupId, contactId);
}

auto fieldsOf(const Category& value) {
    const auto& [id, label, color, sortOrder] = value;
    return std::tie(id, label, color, sortOrder);
}

auto fieldsOf(const Tracker& value) {
    const auto& [id, entryId, title, category, contactId, groupId, forWhom, startDate, state, rule,
                 leadTimeDays, note] = value;
    return std::tie(id, entryId, title, category, contactId, groupId, forWhom, startDate, state,
                    rule, leadTimeDays, note);
}

auto fieldsOf(const Occurrence& value) {
    const auto& [outcome, bookedAtExit, closes, completedOn, dueDate, anchorValue, id,
                 appointmentDate, snoozedUntil, bookmarkedOn, appointmentTime, bookedOn,
                 plannedDate, appointmentPlace, plannedTime, note, calendarEventUid, eventId,
                 doneBy] = value;
    return std::tie(outcome, bookedAtExit, closes, completedOn, dueDate, anchorValue, id,
                    appointmentDate, snoozedUntil, bookmarkedOn, appointmentTime, bookedOn,
                    plannedDate, appointmentPlace, plannedTime, note, calendarEventUid, eventId,
                    doneBy);
}

auto fieldsOf(const AnchorRecord& value) {
    const auto& [trackerId, key, date] = value;
    return std::tie(trackerId, key, date);
}

auto fieldsOf(const Event& value) {
    const auto& [id, title, place, note, allDay, startDate, startTime, endDate, endTime, tz,
                 copyUid] = value;
    return std::tie(id, title, place, note, allDay, startDate, startTime, endDate, endTime, tz,
                    copyUid);
}

// The key is compared first, so a differing key spares the walk through the two values.
bool identicalMembers(const JSONObject::Member& a, const JSONObject::Member& b) {
    return a.first == b.first && identicalJSON(a.second, b.second);
}

} // namespace

bool identicalValues(const Contact& a, const Contact& b) {
    return fieldsOf(a) == fieldsOf(b);
}

bool identicalValues(const ContactGroup& a, const ContactGroup& b) {
    return fieldsOf(a) == fieldsOf(b);
}

bool identicalValues(const GroupMember& a, const GroupMember& b) {
    return fieldsOf(a) == fieldsOf(b);
}

bool identicalValues(const Category& a, const Category& b) {
    return fieldsOf(a) == fieldsOf(b);
}

bool identicalValues(const Tracker& a, const Tracker& b) {
    return fieldsOf(a) == fieldsOf(b);
}

bool identicalValues(const OccurrenceRecord& a, const OccurrenceRecord& b) {
    // Binding `a` breaks the build when a member is added to the record, although `b` is read by
    // name. The occurrence goes through fieldsOf, so its texts are compared as plain bytes too.
    const auto& [trackerId, occurrence] = a;
    return trackerId == b.trackerId && fieldsOf(occurrence) == fieldsOf(b.occurrence);
}

bool identicalValues(const AnchorRecord& a, const AnchorRecord& b) {
    return fieldsOf(a) == fieldsOf(b);
}

bool identicalValues(const Event& a, const Event& b) {
    return fieldsOf(a) == fieldsOf(b);
}

// Lets identicalRecords also be instantiated for Stamped<std::string>.
bool identicalValues(const std::string& a, const std::string& b) {
    return a == b;
}

bool identicalJSON(const JSONValue& a, const JSONValue& b) {
    // The switch looks only at the kind of `a`, so this check is what allows the same accessor to
    // be called on `b`.
    if (a.kind() != b.kind()) {
        return false;
    }
    switch (a.kind()) {
    case JSONValue::Kind::string:
        return a.asString() == b.asString();
    case JSONValue::Kind::number:
        // With == on the numbers, a NaN would differ even from itself; by bits it is identical to
        // a NaN of the same pattern. 0 and -0 differ here because the sign bit differs.
        return std::bit_cast<std::uint64_t>(a.asNumber()) ==
               std::bit_cast<std::uint64_t>(b.asNumber());
    case JSONValue::Kind::boolean:
        return a.asBool() == b.asBool();
    case JSONValue::Kind::null:
        return true;
    case JSONValue::Kind::array:
        // Arrays of different lengths are not identical: [1,2] against [1,2,3] gives false. Two
        // empty arrays are identical.
        return std::ranges::equal(a.asArray(), b.asArray(), identicalJSON);
    case JSONValue::Kind::object:
        // Members are paired by position, so the same members met in another order count as
        // different.
        return std::ranges::equal(a.asObject(), b.asObject(), identicalMembers);
    }
    // Reached only for a kind that no case names; false then avoids claiming an identity that was
    // not checked.
    return false;
}

// The stamps are compared before the JSON, so records written at different times or by different
// writers are told apart without walking their content.
bool identicalRecords(const OpaqueRecord& a, const OpaqueRecord& b) {
    return a.updatedAt == b.updatedAt && a.updatedBy == b.updatedBy &&
           identicalJSON(a.json, b.json);
}

} // namespace norvalle::Merge
