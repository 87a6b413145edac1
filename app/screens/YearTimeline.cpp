// The year frieze's timeline: day positions, month columns and heights.
#include "app/screens/YearTimeline.hpp"

#include <algorithm>

namespace norvalle {

YearTimeline::YearTimeline(CalendarDate start, double cardWidth)
    : YearTimeline(start, cardWidth, Fit{}) {}

YearTimeline::YearTimeline(CalendarDate start, double cardWidth, Fit fit, double textScale)
    : start_(start), end_(start.addingMonths(12)), span_(end_.daysSince(start_)) {
    const double scale = std::max(1.0, textScale);
    const double columns = (fullLabelColumn + fullNextDateColumn) * scale;
    double share = 1;
    // Before the card is measured, the whole columns.
    if (cardWidth > 0 && cardWidth - columns < fit.wanted)
        share = std::clamp((cardWidth - fit.wanted) / columns, leastColumnShare, 1.0);
    // The months' letters stay inside the card: the columns give more, their texts taking
    // more lines or cut short with "…", down to half their width at the usual text size.
    if (cardWidth > 0 && cardWidth - columns * share < fit.least)
        share = std::clamp((cardWidth - fit.least) / columns, narrowestColumnShare / scale, share);
    labelColumn_ = fullLabelColumn * scale * share;
    // At a larger text, the titles' column takes what the months leave beside their
    // letters, as far as the titles need it: the next dates give way first, never the
    // months. At the usual size its whole width holds them.
    if (scale > 1 && cardWidth > 0) {
        const double titlesMost = std::min(fullLabelColumn * scale, cardWidth - fit.least);
        labelColumn_ = std::max(labelColumn_, std::min(fit.leastLabelColumn, titlesMost));
    }
    nextDateColumn_ = fullNextDateColumn * scale * share;
    // Where the letters still run past the card, the next dates give more, down to
    // nothing: the rows write as much of them as their column holds.
    if (cardWidth > 0 && cardWidth - labelColumn_ - nextDateColumn_ < fit.least)
        nextDateColumn_ = std::clamp(cardWidth - labelColumn_ - fit.least, narrowestNextDateColumn,
                                     nextDateColumn_);
    width_ = std::max({narrowestTimeline, fit.least, cardWidth - labelColumn_ - nextDateColumn_});
}

double YearTimeline::dayPosition(CalendarDate day) const {
    if (span_ <= 0)
        return 0;
    const std::int64_t offset = std::clamp<std::int64_t>(day.daysSince(start_), 0, span_);
    return width_ * static_cast<double>(offset) / static_cast<double>(span_);
}

std::vector<YearTimeline::Month> YearTimeline::months() const {
    std::vector<Month> result;
    for (std::int64_t i = 0; i < 12; ++i) {
        const CalendarDate first = start_.addingMonths(i);
        const bool january = first.month() == 1;
        result.push_back(
            {first, contentX(first), contentX(first.addingMonths(1)), i == 0 || january, january});
    }
    return result;
}

std::optional<double> YearTimeline::todayRuleLeft(CalendarDate today) const {
    if (today < start_ || today >= end_)
        return std::nullopt;
    return contentX(today) - 1;
}

double YearTimeline::eventsBandHeight(bool hasEvents, std::int64_t lines) {
    if (!hasEvents)
        return 0;
    return std::max(22.0 * static_cast<double>(lines) + 10, 44.0);
}

double YearTimeline::contentHeight(double header, double eventsBand, double row,
                                   std::int64_t things) {
    return header + eventsBand + row * static_cast<double>(things);
}

} // namespace norvalle
