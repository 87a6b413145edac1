#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/text/LocaleNumbers.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace norvalle {

// The locale's pieces that notification texts and person names are made of.
struct NotificationWording {
    // The localised text (or format with %1, %2, ... places) of a key.
    std::function<std::string(std::string_view key)> text;
    // Day and abbreviated month.
    std::function<std::string(CalendarDate)> shortDayMonthText;
    // Abbreviated weekday, day and abbreviated month.
    std::function<std::string(CalendarDate)> shortText;
    // A stored "HH:MM" time as the locale writes it; any other text unchanged.
    std::function<std::string(std::string_view)> timeText;
    // Counts as the display locale writes them ("1 234" in French).
    text::LocaleNumbers numbers;

    // The format of `key` with its %1, %2, ... places filled in order. An argument that
    // ends with a full stop is never followed by a second one.
    std::string sentence(std::string_view key, const std::vector<std::string>& arguments) const;
    // The key's ".exactlyOne" text for 1, else its format filled with the count as the
    // locale writes it.
    std::string countPhrase(std::string_view key, std::int64_t count) const;
};

} // namespace norvalle
