#pragma once

#include <cstddef>
#include <string_view>
#include <sys/types.h>

namespace norvalle {

// A write(2), or a test's stand-in for it.
using WriteCall = ssize_t (*)(int descriptor, const void* bytes, std::size_t count);

// Hands every byte to `write`, past short writes and interrupts; 0, else the errno of the
// write that failed (EIO for one that took nothing, which would loop for ever).
int writeAll(int descriptor, std::string_view bytes, WriteCall write);

} // namespace norvalle
