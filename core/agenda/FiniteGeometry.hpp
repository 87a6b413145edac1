#pragma once

#include <cstdint>

// Conversions from measured doubles to counts that never meet undefined
// behaviour: NaN gives 0 and values beyond the 64-bit range are clamped to it.
namespace norvalle {

std::int64_t flooredCount(double value);
std::int64_t ceiledCount(double value);

} // namespace norvalle
