#pragma once

#include "app/presentation/LocaleTexts.hpp"
#include "core/agenda/CardLines.hpp"

#include <cstdint>
#include <string>

namespace norvalle {

// The one line of a folded card: "Call by Mar 4", "Do today". A line whose key names a
// day is filled with the short day and month (the empty text without a day), with no
// doubled full stop after a month abbreviation.
std::string foldedLineText(const LocaleTexts& texts, const CardLines::Folded& folded);

// A typical waiting time in the locale's words: days below 14 days ("13 days"),
// otherwise whole weeks, rounded to the nearest, halves away from zero ("2 weeks" for
// 14 to 17 days). The plain number when the locale gives no words.
std::string waitTimeText(const LocaleTexts& texts, std::int64_t days);

} // namespace norvalle
