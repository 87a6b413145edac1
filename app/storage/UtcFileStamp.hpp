#pragma once

#include <chrono>
#include <string>

namespace norvalle {

// The time `now` in UTC as a file name takes it: "20240229T101500Z".
std::string utcFileStamp(std::chrono::system_clock::time_point now);

} // namespace norvalle
