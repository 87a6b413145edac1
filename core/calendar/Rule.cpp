/*
 * Hashes a rule over the fields that its JSON member table lists.
 */
#include "core/calendar/Rule.hpp"

#include "core/calendar/RuleJSON.hpp"
#include "core/json/JSONMemberEquality.hpp"

std::size_t std::hash<norvalle::Rule>::operator()(const norvalle::Rule& rule) const noexcept {
    return norvalle::membersHash(rule);
}
