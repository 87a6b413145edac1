#pragma once

#include <string>
#include <string_view>

namespace norvalle {

// The text of a hand-edited or carelessly written JSON file with the slips that carry
// no data taken out: a leading UTF-8 byte order mark, and each comma that only white
// space separates from the } or ] after it. Texts inside strings are left as they are.
std::string lenientJSONText(std::string_view text);

} // namespace norvalle
