#pragma once

#include "core/agenda/CloudSpec.hpp"
#include "core/agenda/PathSegment.hpp"

#include <cstdint>
#include <vector>

// The geometry of the cloud outline of planned blocks.
namespace norvalle::Cloud {

// The bump size for a rectangle of this height: share × height, raised to min,
// then lowered to max (so max wins when min > max).
double cloudBumpSize(const CloudSpec& spec, double height);

// Each side's factor times the bump size.
CloudInsets cloudSideInsets(const CloudSpec& spec, double height);

// The closed clockwise outline of a width × height rectangle: a move, lines,
// cubic curves and a close. A width or height that is not a positive finite
// number, or a spec with a number that is not finite, gives an empty path. A
// bumped side without length, or with no positive finite chord spacing, is drawn
// straight; a side carries at most maximumBumpsPerSide bumps.
std::vector<PathSegment> cloudOutlinePath(const CloudSpec& spec, double width, double height);

inline constexpr std::int64_t maximumBumpsPerSide = 4096;

} // namespace norvalle::Cloud
