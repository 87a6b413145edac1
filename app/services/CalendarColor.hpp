#pragma once

// Reading the colour a vdir calendar folder names in its "color" file.

#include <QColor>
#include <string>

namespace norvalle {

// The colour written as #RRGGBB, or as #RRGGBBAA with the alpha last (what CalDAV servers
// send and sync programs copy as is), or as a colour name; invalid otherwise.
QColor calendarColorFromText(const std::string& text);

} // namespace norvalle
