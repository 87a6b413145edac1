// Reading the colour texts of calendars.
#include "app/presentation/gui/CalendarColor.hpp"

#include <cctype>

namespace norvalle {

namespace {

bool eightHexDigits(const std::string& text) {
    if (text.size() != 9 || text[0] != '#')
        return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

int channel(const std::string& text, std::size_t at) {
    return std::stoi(text.substr(at, 2), nullptr, 16);
}

} // namespace

QColor calendarColor(const std::string& text) {
    // QColor reads nine characters as #AARRGGBB: the calendar files put alpha last.
    if (eightHexDigits(text))
        return QColor(channel(text, 1), channel(text, 3), channel(text, 5), channel(text, 7));
    const QColor named(QString::fromStdString(text));
    return named.isValid() ? named : QColor(Qt::gray);
}

} // namespace norvalle
