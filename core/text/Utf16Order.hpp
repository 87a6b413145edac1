#pragma once

#include <string_view>

namespace norvalle {

// True when a sorts before b in the order of their UTF-16 code units (compared as
// unsigned 16-bit numbers, a proper prefix first); equal texts give false. The
// texts are UTF-8 and are compared without converting them: a character above
// U+FFFF sorts before any character from U+E000 to U+FFFF. Ill-formed UTF-8 still
// gets a fixed total order.
bool utf16Precedes(std::string_view a, std::string_view b);

// <0, 0 or >0 as a sorts before, equal to or after b in the same order.
int utf16Compare(std::string_view a, std::string_view b);

} // namespace norvalle
