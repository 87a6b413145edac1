#pragma once

// Writing a whole buffer through a file descriptor, past short writes and interrupts.

#include <string_view>

namespace norvalle {

// Writes every byte of `bytes` to `descriptor`; false when a write fails.
bool writeAll(int descriptor, std::string_view bytes);

} // namespace norvalle
