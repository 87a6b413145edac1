/*
 * Formats a time in UTC to whole seconds, so two times within the same second give the same stamp.
 */
#include "app/storage/UtcFileStamp.hpp"

#include <ctime>

namespace norvalle {

std::string utcFileStamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    return stamp;
}

} // namespace norvalle
