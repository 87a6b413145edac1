// The folded card's summary: the status line's runs and the place of the call chip.
#include "app/pile/CompactSummary.hpp"

#include "app/pile/PileTexts.hpp"
#include "core/agenda/CardLines.hpp"
#include "core/agenda/Offers.hpp"

namespace norvalle {

CompactSummary compactSummary(const LocaleTexts& texts, const Entry& entry, CalendarDate today,
                              bool showsRhythm) {
    const Rule& rule = entry.tracker().rule;
    const bool late = entry.cycle().status == Status::overdue && !entry.cycle().snoozed;
    const CardLines lines = CardLines::make(entry.cycle(), rule, today);
    const std::string line = lines.folded ? PileTexts::foldedText(texts, *lines.folded)
                                          : PileTexts::statusText(texts, entry.cycle(), rule);
    CompactSummary summary{
        PileTexts::rhythmCountUnbroken(statusLine(texts, line, rule.schedule,
                                                  late ? SummaryTone::late : SummaryTone::secondary,
                                                  SummaryTone::secondary, showsRhythm)),
        std::nullopt};
    if (Offers::make(entry.cycle(), rule).call) {
        // The folded line is the last run; the status line's chip follows all of it.
        summary.chipAt = lines.folded ? summary.runs.size() - 1 : summary.runs.size();
    }
    return summary;
}

} // namespace norvalle
