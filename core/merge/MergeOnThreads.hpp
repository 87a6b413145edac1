#pragma once

// The merge of whole states on a given number of threads. Merge::merge picks one
// thread for small states and the machine's threads for large ones; the result is the
// same whatever the number.

#include "core/records/GlobalState.hpp"

#include <cstddef>
#include <vector>

namespace norvalle::Merge {

// `threads` 0: the machine's hardware threads.
GlobalState mergeOnThreads(const std::vector<GlobalState>& states, std::size_t threads);

} // namespace norvalle::Merge
