#pragma once

#include "core/records/TimeStampText.hpp"

#include <chrono>
#include <string>

namespace norvalle {

// The time stamp of the model's writes (see timeStampText).
inline std::string modelStamp(std::chrono::system_clock::time_point now, double clockOffset) {
    return timeStampText(now, clockOffset);
}

} // namespace norvalle
