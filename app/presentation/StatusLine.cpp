/*
 * Supplies the rhythm runs that the statusLine template puts before a status.
 */
#include "app/presentation/StatusLine.hpp"

#include "app/presentation/RhythmTexts.hpp"
#include "core/agenda/RhythmLine.hpp"

namespace norvalle {

std::optional<RhythmPrefix> rhythmPrefix(const LocaleTexts& texts, const Schedule& schedule) {
    if (!repeats(schedule))
        return std::nullopt;
    const RhythmLine line = RhythmLine::make(schedule);
    // The separator is its own key, so without a translation it still shows as " · ".
    return RhythmPrefix{"repeat", " " + rhythmText(texts, line.key, line.count),
                        texts.phrases().text(" · ")};
}

} // namespace norvalle
