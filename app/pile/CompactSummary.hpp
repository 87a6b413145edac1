#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/StatusLine.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <cstddef>
#include <optional>
#include <vector>

// The summary line of a folded card in the side panel: the shared status line (the
// rhythm prefix of a thing that comes back, then the folded line, or the status when
// there is none) with the call chip placed among its runs.
namespace norvalle {

// The colour of a run: the secondary level, or coralText for the line of a thing that
// is late and not snoozed. The line of any other thing is secondary too.
enum class SummaryTone { secondary, late };

struct CompactSummary {
    std::vector<StatusRun<SummaryTone>> runs;
    // Where the call chip stands: before runs[*chipAt], or after the last run when it is
    // runs.size(). Between the rhythm and the folded line, after the status; none when
    // the thing offers no call.
    std::optional<std::size_t> chipAt;

    bool operator==(const CompactSummary&) const = default;
};

// The summary with the rhythm prefix when `showsRhythm` asks for it and the schedule
// repeats, or without it.
CompactSummary compactSummary(const LocaleTexts& texts, const Entry& entry, CalendarDate today,
                              bool showsRhythm);

} // namespace norvalle
