#pragma once

// The colour a calendar names, as the views paint it.

#include <QColor>
#include <string>

namespace norvalle {

// The colour written as #RRGGBB, or as #RRGGBBAA with the alpha last (what CalDAV servers
// send and sync programs copy as is), or as a colour name; grey for any other text or
// none.
QColor calendarColor(const std::string& text);

} // namespace norvalle
