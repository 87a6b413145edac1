#pragma once

// What the window says of a fault of the book or of a calendar, in the user's words: the
// cause first, then the one thing to do about it; the book or the calendar is named as the
// user knows it, its folder only as a detail.

#include "app/presentation/Phrases.hpp"
#include "app/services/CalendarWriteFault.hpp"
#include "app/storage/BookFault.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace norvalle {

// The key of a fault's text: `prefix` and the cause's name ("notebook.unsaved.diskFull"),
// or `prefix` and `otherwise` for a cause that is not of the disk or the folder (one no
// system call's errno names) where the texts have no sentence of its own.
std::string faultCauseKey(std::string_view prefix, FaultCause cause, std::string_view otherwise);

// "The disk that holds your book (folder /home/anne/.local/share/Norvalle) is full. Free
// some space on it."
std::string bookFaultSentence(const Phrases& phrases, const BookFault& fault);
// "The disk that holds your book (folder ...) is not answering. ...": the book's disk takes
// no writes, and reports no failure either.
std::string bookSilentSentence(const Phrases& phrases, const std::filesystem::path& folder);
// The same words of the calendar named `calendarName` (its folder's name when it has
// none), whose folder did not take a write; of a calendar that cannot be reached or is
// gone, what keeps its writes waiting and what the user can do.
std::string calendarFaultSentence(const Phrases& phrases, const CalendarWriteFault& fault,
                                  const std::string& calendarName = {});

} // namespace norvalle
