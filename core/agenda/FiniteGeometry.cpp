#include "core/agenda/FiniteGeometry.hpp"

#include <cmath>
#include <limits>

namespace norvalle {
namespace {

// An integral double converted to the nearest representable 64-bit count.
std::int64_t clampedCount(double integral) {
    // 2^63 is the first double above the range; every smaller one converts exactly.
    constexpr double limit = 9223372036854775808.0;
    if (std::isnan(integral)) {
        return 0;
    }
    if (integral >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (integral < -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(integral);
}

} // namespace

std::int64_t flooredCount(double value) {
    return clampedCount(std::floor(value));
}

std::int64_t ceiledCount(double value) {
    return clampedCount(std::ceil(value));
}

} // namespace norvalle
