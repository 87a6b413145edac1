#pragma once

#include <cstdint>
#include <limits>

// Integer arithmetic that never overflows. Dates and durations read from synced
// data may hold absurd values (a duration of 9223372036854775807 years); the
// calendar code saturates instead of overflowing, at these fixed bounds:
//
// - Day numbers are kept within ±dayNumberLimit (about ±27 million years).
//   Every operation of the calendar types reads a day number outside the limit
//   as the nearest limit and clamps its result to the limit, so a saturated date
//   stays a date: its components, weekday and text are defined, and a day number
//   × 86,400,000 (milliseconds) still fits in 64 bits.
// - Day and month counts (durations, totals, amounts added to a date) are kept
//   within ±countLimit, the full span between the two day-number limits: a count
//   beyond it moves any date past a limit anyway, so the clamped result is the
//   one the exact count would give.
namespace norvalle::checked {

inline constexpr std::int64_t dayNumberLimit = 10'000'000'000;
inline constexpr std::int64_t countLimit = 2 * dayNumberLimit;

inline constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

constexpr std::int64_t clamp(std::int64_t value, std::int64_t limit) {
    return value > limit ? limit : (value < -limit ? -limit : value);
}

constexpr std::int64_t clampDayNumber(std::int64_t value) {
    return clamp(value, dayNumberLimit);
}
constexpr std::int64_t clampCount(std::int64_t value) {
    return clamp(value, countLimit);
}

// Sum, difference and product saturated at the 64-bit range.
constexpr std::int64_t add(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        return b > 0 ? int64Max : int64Min;
    }
    return result;
}

constexpr std::int64_t subtract(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(a, b, &result)) {
        return b < 0 ? int64Max : int64Min;
    }
    return result;
}

constexpr std::int64_t multiply(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_mul_overflow(a, b, &result)) {
        return (a < 0) == (b < 0) ? int64Max : int64Min;
    }
    return result;
}

// Floor division and the matching non-negative remainder, for a positive divisor.
constexpr std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

constexpr std::int64_t floorModulo(std::int64_t value, std::int64_t divisor) {
    std::int64_t remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

} // namespace norvalle::checked
