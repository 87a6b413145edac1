#pragma once

// Keeps this process on fewer of the processors it may use, to measure how the
// start-up path's wall and processor time trade against each other.

namespace norvalle::startup {

// How many processors this process may run on.
int allowedProcessors();

// Restricts this process to the first `count` of its allowed processors; false when
// it may use fewer than that or the restriction fails.
bool limitToProcessors(int count);

} // namespace norvalle::startup
