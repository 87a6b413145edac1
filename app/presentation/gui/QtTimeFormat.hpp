#pragma once

// The display format of a Qt date-time editor that writes a time of day as an ICU
// pattern does, so that editors show the locale's clock as every other time text of the
// program (timeOfDayPattern): "h:mm a" gives "h:mm AP", "HH:mm" stays, quoted
// literals stay quoted. Spaces of any width become plain spaces, which a user can type.
// A pattern with a field a Qt format cannot write gives "HH:mm".

#include <QString>
#include <string_view>

namespace norvalle {

QString qtTimeFormat(std::string_view icuPattern);

} // namespace norvalle
