#include "core/calendar/Rule.hpp"

#include "core/base/HashCombine.hpp"

std::size_t std::hash<norvalle::Rule>::operator()(const norvalle::Rule& rule) const noexcept {
    std::size_t seed = 0;
    norvalle::hashCombine(seed, rule.schedule);
    norvalle::hashCombine(seed, rule.mode);
    norvalle::hashCombine(seed, rule.typicalWaitDays);
    return seed;
}
