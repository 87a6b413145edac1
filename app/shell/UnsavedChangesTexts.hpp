#pragma once

// The words the window says of changes the book or the calendars could not take: the
// cause and what to do (FaultSentences.hpp), and the short list of what would be lost.

#include "app/model/FaultSentences.hpp"
#include "app/model/state/UnwrittenNames.hpp"
#include "app/presentation/Phrases.hpp"

#include <string>
#include <vector>

namespace norvalle {

// One line per title, quoted, at most `shown` of them, then one line counting the
// rest ("2 other changes"), or all of them when none has a title ("3 changes").
std::vector<std::string> unsavedChangeLines(const Phrases& phrases, const UnwrittenNames& names,
                                            std::size_t shown = 5);

} // namespace norvalle
