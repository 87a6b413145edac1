#pragma once

// How long ago a moment was, in words: "1 minute ago", "yesterday", "il y a 2 heures".

#include "app/presentation/DisplayLocale.hpp"

#include <chrono>
#include <string>

namespace norvalle {

// The moment `then` as seen from `now`, in the largest whole unit it spans (seconds,
// minutes, hours, days, weeks, months, years), with wide unit names and the named forms
// the locale has ("yesterday", "last week"); a moment ahead of `now` reads as to come.
std::string relativeTimeText(const DisplayLocale& locale,
                             std::chrono::system_clock::time_point then,
                             std::chrono::system_clock::time_point now);

} // namespace norvalle
