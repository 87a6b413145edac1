#pragma once

#include "core/base/Diagnostics.hpp"

#include <string>

namespace norvalle {

// Reports a problem of the book's database file under "BookDatabase".
inline void reportBookDatabase(const std::string& message) {
    Diagnostics::report("BookDatabase", message);
}

} // namespace norvalle
