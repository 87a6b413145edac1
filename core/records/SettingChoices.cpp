/*
 * Builds the lists of days and times for the pickers, each computed afresh from its arguments and
 * constants.
 */
#include "core/records/SettingChoices.hpp"

#include "core/calendar/EngineConfig.hpp"
#include "core/calendar/TimeOfDay.hpp"
#include "core/text/TextEquality.hpp"

#include <algorithm>

namespace norvalle::SettingChoices {

std::vector<std::int64_t> digestMonthdays() {
    std::vector<std::int64_t> days;
    // Stops at 28, the last day that every month has.
    for (std::int64_t day = 1; day <= 28; ++day) {
        days.push_back(day);
    }
    return days;
}

std::vector<std::string> timeChoices(std::int64_t fromMinute, std::int64_t toMinute,
                                     const std::optional<std::string>& current) {
    std::vector<std::string> choices;
    for (std::int64_t minute = fromMinute; minute <= toMinute;
         minute += EngineConfig::timeStepMinutes) {
        choices.push_back(formatTimeOfDay(minute));
    }
    // Keeps a current value that is off the grid selectable: 480 to 540 gives 08:00, 08:30 and
    // 09:00, and a current 08:10 lands between the first two. When fromMinute exceeds toMinute,
    // only the current text remains.
    if (current && std::none_of(choices.begin(), choices.end(), [&](const std::string& choice) {
            return text::sameText(choice, *current);
        })) {
        choices.push_back(*current);
        std::stable_sort(choices.begin(), choices.end(), text::canonicallyPrecedes);
    }
    return choices;
}

} // namespace norvalle::SettingChoices
