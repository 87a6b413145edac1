#pragma once

#include <string>

// The one maker of fresh identifiers.

namespace norvalle {

// The letters of a UUID's hexadecimal digits. Each stored form keeps the case it was
// first written in: event identifiers, event file uids and toast ids are upper-case;
// thing, occurrence and state event ids and the presence counter are lower-case.
enum class UuidCase { upper, lower };

// A fresh random (version 4) UUID as 36 characters without braces, "5C0E1B7A-…" (or
// "5c0e1b7a-…" in lower case).
std::string newUuid(UuidCase letters = UuidCase::upper);

} // namespace norvalle
