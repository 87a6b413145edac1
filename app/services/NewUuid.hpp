#pragma once

#include <string>

namespace norvalle {

// A fresh random (version 4) UUID as 36 upper-case characters without braces,
// "5C0E1B7A-…": the form event identifiers and event file uids take.
std::string newUuid();

} // namespace norvalle
