#pragma once

#include "app/presentation/LocaleTexts.hpp"
#include "core/agenda/ComingBack.hpp"
#include "core/agenda/RhythmLine.hpp"
#include "core/calendar/Schedule.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace norvalle {

// When a thing comes back: the short day and month when the day itself is meant,
// else the short month and year, never the day of the month.
std::string comingBackText(const LocaleTexts& texts, const ComingBack& comingBack);

// The rhythm words: "Every 2 weeks", "Every year" for a count of 1 (or none). An
// anchored thing's day keys (`dueOn`, `missing`) read as `renew`.
std::string rhythmText(const LocaleTexts& texts, RhythmLine::Key key,
                       std::optional<std::int64_t> count);

// The rhythm line of a schedule, drawn by the views in one font and colour: the
// symbol before the words when the schedule repeats, then the words, then " · " and
// the extra text when there is one.
struct RhythmLineText {
    // The platform symbol name drawn first ("repeat"); none for a schedule that
    // does not repeat.
    std::optional<std::string> symbol;
    std::string text;

    bool operator==(const RhythmLineText&) const = default;
};

// Nothing for a schedule that does not repeat and no extra text.
std::optional<RhythmLineText> rhythmLineText(const LocaleTexts& texts, const Schedule& schedule,
                                             const std::optional<std::string>& extra);

// Whether the schedule comes back after each cycle: an interval, a season, or an
// anchor that renews.
bool repeats(const Schedule& schedule);

} // namespace norvalle
