/*
 * Hashes and compares occurrences through their member table, so a field missing from that table
 * counts in neither.
 */
#include "core/calendar/Occurrence.hpp"

#include "core/calendar/OccurrenceJSON.hpp"
#include "core/json/JSONMemberEquality.hpp"

std::size_t
std::hash<norvalle::Occurrence>::operator()(const norvalle::Occurrence& occurrence) const noexcept {
    return norvalle::membersHash(occurrence);
}

bool norvalle::Occurrence::operator==(const Occurrence& other) const {
    return sameMembers(*this, other);
}
