#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/presentation/LocaleTexts.hpp"

#include <string>

// The words beside a thing's row of the year frieze: under its title how often it comes
// back (or, for an anchored thing, when it is due), and after its timeline what comes
// next for it.
namespace norvalle {

// An anchored thing: "year.dueOn" with its due day and year ("status.needsInput"
// without one); any other thing: its rhythm.
std::string yearSubtitle(const LocaleTexts& texts, const Entry& entry);

// The thing's next-date sentence; empty when nothing comes next.
std::string yearNextText(const LocaleTexts& texts, const Entry& entry);

// Whether the next-date text is drawn in the late colour: overdue and not snoozed.
bool yearNextIsLate(const Cycle& cycle);

} // namespace norvalle
