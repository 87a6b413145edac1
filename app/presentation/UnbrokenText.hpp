#pragma once

#include <string>
#include <string_view>

// Texts a line must not break inside, such as a date or a week's number in a sentence
// that wraps: their spaces become no-break spaces, so that the sentence breaks around
// them, never within them.
namespace norvalle {

// The whole text on one line: every space a no-break space ("Sun, Mar 16").
std::string unbroken(std::string_view text);

// Each number kept with the words beside it: the spaces next to a digit become no-break
// spaces ("Week 11", "5 things"); the other spaces still break.
std::string numbersUnbroken(std::string_view text);

} // namespace norvalle
