#pragma once

#include "core/calendar/CalendarDate.hpp"

#include <cstdint>
#include <optional>
#include <vector>

// The geometry the year frieze's pieces share: twelve months from a first day laid
// along a timeline between a label column on the left (230 points at the usual text size,
// growing with the text) and a next-date column on the right (130, growing alike), the
// month columns with their labels, the rows' heights and today's rule. On a card too narrow
// for the months' short names beside the two whole columns, the columns give up to a
// quarter of their width to the months, and for the months' one-letter names down to half
// their width at the usual text size, the next-date column then down to nothing; however
// narrow the card, the months keep room for their letters, the content then running past
// the card's width.
namespace norvalle {

class YearTimeline {
public:
    static constexpr double fullLabelColumn = 230;
    static constexpr double fullNextDateColumn = 130;
    // The least share of their width the two columns keep on a narrow card for the
    // months' short names, and for their one-letter names.
    static constexpr double leastColumnShare = 0.75;
    static constexpr double narrowestColumnShare = 0.5;
    static constexpr double narrowestNextDateColumn = 0;
    static constexpr double narrowestTimeline = 100;
    // The least height of the header of month and year labels: it grows with its texts.
    static constexpr double headerHeight = 44;
    // The least height of a thing's row: it grows with its texts.
    static constexpr double rowHeight = 48;
    static constexpr double spaceBelowRows = 28;

    // The widths the months ask of the timeline, from their labels' widths.
    struct Fit {
        // Every month shows its short name.
        double wanted = 0;
        // Every month shows its one-letter name.
        double least = narrowestTimeline;
        // The label column the things' titles need for two lines, or for their readable
        // start: taken from the next dates and the months' short names, never their letters.
        double leastLabelColumn = 0;
    };

    // `start` is the frieze's first day; the card's measured width sets the
    // timeline's width (0 before it is known). `textScale` is the text size's factor
    // over the usual size: the whole columns grow by it.
    YearTimeline(CalendarDate start, double cardWidth);
    YearTimeline(CalendarDate start, double cardWidth, Fit fit, double textScale = 1);

    CalendarDate start() const { return start_; }
    // The first day after the frieze, twelve months after `start`.
    CalendarDate end() const { return end_; }
    std::int64_t spanDays() const { return span_; }
    double width() const { return width_; }
    double labelColumn() const { return labelColumn_; }
    double nextDateColumn() const { return nextDateColumn_; }
    // The content's width: the two columns and the timeline.
    double contentWidth() const { return labelColumn_ + width_ + nextDateColumn_; }

    // The day's distance from the timeline's beginning: 0 before `start`, the
    // timeline's width on or after the end day.
    double dayPosition(CalendarDate day) const;
    // The same from the content's left edge.
    double contentX(CalendarDate day) const { return labelColumn_ + dayPosition(day); }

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
    static double contentHeight(double header, double eventsBand, double row, std::int64_t things);

private:
    CalendarDate start_;
    CalendarDate end_;
    std::int64_t span_ = 0;
    double labelColumn_ = fullLabelColumn;
    double nextDateColumn_ = fullNextDateColumn;
    double width_ = narrowestTimeline;
};

} // namespace norvalle
