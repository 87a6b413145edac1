#pragma once

// The line under a thing's title: its status in the caller's colour, after, for a
// thing that comes back, a rhythm prefix (symbol, rhythm words, separator) that always
// takes the secondary level. Runs of plain text and one symbol, never markup, so that
// a title-like status text shows character for character.

#include "app/presentation/LocaleTexts.hpp"
#include "core/calendar/Schedule.hpp"

#include <string>
#include <vector>

namespace norvalle {

// One run of the line, in the colour role of the caller's own kind (a colour, a
// level, a token).
template <class Style> struct StatusRun {
    enum class Kind { text, symbol };

    Kind kind = Kind::text;
    // The text, or the platform symbol name.
    std::string content;
    Style style{};

    bool operator==(const StatusRun&) const = default;
};

// The prefix of a schedule that comes back: the "repeat" symbol, a blank and the
// rhythm words, then the localised " · "; none for a schedule that does not repeat.
struct RhythmPrefix {
    std::string symbol;
    std::string words;
    std::string separator;
};
std::optional<RhythmPrefix> rhythmPrefix(const LocaleTexts& texts, const Schedule& schedule);

// The status text verbatim in `style`; with `withRhythm` and a repeating schedule, the
// rhythm prefix first, every run of it in `secondary` whatever `style` is.
template <class Style>
std::vector<StatusRun<Style>> statusLine(const LocaleTexts& texts, const std::string& statusText,
                                         const Schedule& schedule, Style style, Style secondary,
                                         bool withRhythm) {
    using Run = StatusRun<Style>;
    std::vector<Run> runs;
    if (withRhythm) {
        if (const auto prefix = rhythmPrefix(texts, schedule)) {
            runs.push_back({Run::Kind::symbol, prefix->symbol, secondary});
            runs.push_back({Run::Kind::text, prefix->words, secondary});
            runs.push_back({Run::Kind::text, prefix->separator, secondary});
        }
    }
    runs.push_back({Run::Kind::text, statusText, style});
    return runs;
}

} // namespace norvalle
