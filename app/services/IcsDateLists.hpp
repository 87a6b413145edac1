#pragma once

// The dates of an EXDATE or RDATE line, given to libical one a line.

#include <optional>
#include <string>

namespace norvalle {

// libical's parser keeps at most 500 values of one property and drops the rest, so a
// series whose left-out dates share one long EXDATE line would show the 501st and later
// again. libical reads each value of such a line as a property of its own: the text with
// each EXDATE and RDATE line that lists several values written as one line per value,
// with the same name and parameters, reads as the same properties, all of them. None when
// no such line lists several values.
std::optional<std::string> icsDatesOneALine(const std::string& text);

} // namespace norvalle
