/*
 * Hashes a schedule from its case and the fields of that case.
 */
#include "core/calendar/Schedule.hpp"

#include "core/calendar/ScheduleJSON.hpp"
#include "core/json/JSONMemberEquality.hpp"

std::size_t
std::hash<norvalle::Schedule>::operator()(const norvalle::Schedule& schedule) const noexcept {
    // Cases with equal fields thus start from different seeds.
    std::size_t seed = schedule.value.index();
    std::visit([&seed](const auto& payload) { norvalle::hashMembers(seed, payload); },
               schedule.value);
    return seed;
}
