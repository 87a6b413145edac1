#pragma once

// The words the window says of changes the book or the calendars could not take: the
// cause with its folder, and the short list of what would be lost.

#include "app/model/state/UnwrittenNames.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/services/CalendarWriteFault.hpp"
#include "app/storage/BookFault.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace norvalle {

// "The disk of the folder /home/anne/.local/share/Norvalle is full."
std::string bookFaultSentence(const Phrases& phrases, const BookFault& fault);
// "The disk of the folder /home/anne/.local/share/Norvalle is not answering. ...": the
// book's disk takes no writes, and reports no failure either.
std::string bookSilentSentence(const Phrases& phrases, const std::filesystem::path& folder);
// The same words of a calendar's folder that did not take the calendar copies' writes;
// of a calendar that cannot be reached or is gone, what keeps the writes waiting and what
// the user can do, the calendar named `calendarName` (its folder's name when it has none).
std::string calendarFaultSentence(const Phrases& phrases, const CalendarWriteFault& fault,
                                  const std::string& calendarName = {});

// One line per title, quoted, at most `shown` of them, then one line counting the
// rest ("2 other changes"), or all of them when none has a title ("3 changes").
std::vector<std::string> unsavedChangeLines(const Phrases& phrases, const UnwrittenNames& names,
                                            std::size_t shown = 5);

} // namespace norvalle
