#pragma once

#include "core/calendar/CalendarDate.hpp"

#include <cstdint>
#include <optional>
#include <vector>

// The geometry the year frieze's pieces share: twelve months from a first day laid
// along a timeline that begins 230 points from the content's left edge, the month
// columns with their labels, the rows' heights and today's rule.
namespace norvalle {

class YearTimeline {
public:
    static constexpr double labelColumn = 230;
    static constexpr double nextDateColumn = 130;
    static constexpr double narrowestTimeline = 100;
    static constexpr double headerHeight = 44;
    static constexpr double rowHeight = 48;
    static constexpr double spaceBelowRows = 28;

    // `start` is the frieze's first day; the card's measured width sets the
    // timeline's width (0 before it is known).
    YearTimeline(CalendarDate start, double cardWidth);

    CalendarDate start() const { return start_; }
    // The first day after the frieze, twelve months after `start`.
    CalendarDate end() const { return end_; }
    std::int64_t spanDays() const { return span_; }
    double width() const { return width_; }

    // The day's distance from the timeline's beginning: 0 before `start`, the
    // timeline's width on or after the end day.
    double dayPosition(CalendarDate day) const;
    // The same from the content's left edge.
    double contentX(CalendarDate day) const { return labelColumn + dayPosition(day); }

    struct Month {
        CalendarDate first;
        // From the content's left edge.
        double left = 0;
        double right = 0;
        // The year label stands at the first month and at each January; the year
        // line only at a January.
        bool showsYear = false;
        bool startsYear = false;
    };
    std::vector<Month> months() const;

    // The left edge of today's 2-point rule, when today lies in the frieze.
    std::optional<double> todayRuleLeft(CalendarDate today) const;

    // The events band: none without events, else 22 per line and 10, at least 44.
    static double eventsBandHeight(bool hasEvents, std::int64_t lines);
    // The header, the events band and one row per thing.
    static double contentHeight(double eventsBand, std::int64_t things);

private:
    CalendarDate start_;
    CalendarDate end_;
    std::int64_t span_ = 0;
    double width_ = narrowestTimeline;
};

} // namespace norvalle
