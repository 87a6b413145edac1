#pragma once

#include <chrono>
#include <string>

namespace norvalle {

// The time stamp of writes and passes: `now` moved by `clockOffset` seconds (the
// correction to the service's clock), in UTC with milliseconds, always 24 characters:
// 2025-03-01T09:30:00.125Z. Parts of a millisecond are dropped; times before year 0
// or after year 9999 are held at those bounds so that the form never changes.
std::string timeStampText(std::chrono::system_clock::time_point now, double clockOffset);

} // namespace norvalle
