/*
 * Equality and hashing both go through the tracker's member table, so they take the same fields
 * into account.
 */
#include "core/calendar/Tracker.hpp"

#include "core/calendar/TrackerJSON.hpp"
#include "core/json/JSONMemberEquality.hpp"

std::size_t
std::hash<norvalle::Tracker>::operator()(const norvalle::Tracker& tracker) const noexcept {
    return norvalle::membersHash(tracker);
}

bool norvalle::Tracker::operator==(const Tracker& other) const {
    return sameMembers(*this, other);
}
