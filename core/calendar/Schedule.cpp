#include "core/calendar/Schedule.hpp"

#include "core/base/HashCombine.hpp"

#include <type_traits>

std::size_t
std::hash<norvalle::Schedule>::operator()(const norvalle::Schedule& schedule) const noexcept {
    std::size_t seed = schedule.value.index();
    std::visit(
        [&seed](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, norvalle::Schedule::Interval>) {
                norvalle::hashCombine(seed, payload.every);
            } else if constexpr (std::is_same_v<Payload, norvalle::Schedule::Seasonal>) {
                norvalle::hashCombine(seed, payload.start);
                norvalle::hashCombine(seed, payload.end);
            } else if constexpr (std::is_same_v<Payload, norvalle::Schedule::Anchor>) {
                norvalle::hashCombine(seed, payload.key);
                norvalle::hashCombine(seed, payload.offset);
                norvalle::hashCombine(seed, payload.renew);
            }
        },
        schedule.value);
    return seed;
}
