#pragma once

#include <cstddef>
#include <string>

namespace norvalle {

// The length (2 to 4) of the well-formed UTF-8 sequence that starts at the
// non-ASCII byte *p, or 0 when the bytes there are ill-formed (overlong forms,
// surrogates, scalars above U+10FFFF, stray continuation bytes, cut-off sequences).
std::size_t utf8SequenceLength(const char* p, const char* end);

// Appends the UTF-8 form of a Unicode scalar.
void appendUtf8(char32_t scalar, std::string& out);

} // namespace norvalle
