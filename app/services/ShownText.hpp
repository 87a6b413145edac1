#pragma once

// How long a text from other programs' calendars may be where the agenda shows it.

#include <cstddef>
#include <string>

namespace norvalle {

// A title, a place or a calendar's name keeps at most this many characters (code points)
// where the agenda holds it: more than any such text a person reads, and little enough
// that no text layout ever shapes a megabyte. The calendar's file keeps the whole.
constexpr std::size_t shownTextLimit = 4000;

// `text` (UTF-8) as it is when it holds at most `limit` code points; else its first
// `limit` code points or fewer, cut before the grapheme cluster that would cross the limit
// (at the limit itself when one cluster takes all of them), never inside a code point.
std::string shownText(std::string text, std::size_t limit = shownTextLimit);

} // namespace norvalle
