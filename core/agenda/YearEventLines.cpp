/*
 * Chooses the events that get a bar on the year frieze and stacks measured bars on lines. The two
 * public functions are separate steps: `place` filters and orders events by their days, while
 * `placeBoxes` works on boxes that already have coordinates. For each box it settles the title
 * first, because an outside title widens the span that the line has to hold.
 */
#include "core/agenda/YearEventLines.hpp"

#include "core/calendar/EngineConfig.hpp"

#include <algorithm>
#include <cstddef>

namespace norvalle {

namespace {

CalendarDate endOf(const YearEventItem& item) {
    return std::max(item.first, item.last);
}

bool lastsMoreThanADay(const YearEventItem& item) {
    // A timed event is judged by its length alone, so one of 120 minutes that crosses midnight
    // gets no bar although it touches two days.
    if (item.minutes) {
        return *item.minutes >= EngineConfig::minutesPerDay;
    }
    return endOf(item) > item.first;
}

bool deservesBar(const YearEventItem& item, CalendarDate from, CalendarDate until) {
    return item.first < until && endOf(item) >= from && !item.ofThing && lastsMoreThanADay(item);
}

using Title = YearEventPlacement::Title;

Title titlePlace(const YearEventSpec& spec, const YearEventSpec::Box& box) {
    const double t = box.title;
    // With a padding of 4, a title 40 wide needs a bar at least 48 wide. Failing that, with a gap
    // of 6 and a bar ending at 100, the title would reach 146 and needs a limit no lower.
    if (box.right - box.left >= t + 2 * spec.padding) {
        return Title::inside;
    }
    if (box.right + spec.gap + t <= spec.limit) {
        return Title::after;
    }
    if (box.left - spec.gap - t >= 0) {
        return Title::before;
    }
    return Title::hidden;
}

struct Span {
    double start;
    double end;
};

Span claimedSpan(const YearEventSpec& spec, const YearEventSpec::Box& box, Title title) {
    const double outside = spec.gap + box.title;
    // Only the side that carries the title grows; an inside or hidden title leaves the span equal
    // to the bar.
    return {title == Title::before ? box.left - outside : box.left,
            title == Title::after ? box.right + outside : box.right};
}

std::optional<double> titleStart(const YearEventSpec& spec, const YearEventSpec::Box& box,
                                 Title title) {
    switch (title) {
    case Title::after:
        return box.right + spec.gap;
    case Title::before:
        return box.left - spec.gap - box.title;
    case Title::inside:
    case Title::hidden:
        break;
    }
    return std::nullopt;
}

// The first line whose last span leaves a gap before this one, or a new line.
std::int64_t lineFor(std::vector<double>& lineEnds, const Span& span, double gap) {
    for (std::size_t line = 0; line < lineEnds.size(); ++line) {
        // Only the end of the last span on a line is known, so room further left is not reused and
        // the order of the boxes affects the result.
        if (lineEnds[line] + gap <= span.start) {
            lineEnds[line] = span.end;
            return static_cast<std::int64_t>(line);
        }
    }
    lineEnds.push_back(span.end);
    return static_cast<std::int64_t>(lineEnds.size() - 1);
}

} // namespace

std::vector<YearEventItem> YearEventLines::place(const std::vector<YearEventItem>& items,
                                                 CalendarDate from, CalendarDate until) {
    std::vector<std::size_t> chosen;
    for (std::size_t position = 0; position < items.size(); ++position) {
        if (deservesBar(items[position], from, until)) {
            chosen.push_back(position);
        }
    }
    std::sort(chosen.begin(), chosen.end(), [&](std::size_t a, std::size_t b) {
        const YearEventItem& x = items[a];
        const YearEventItem& y = items[b];
        if (x.first != y.first) {
            return x.first < y.first;
        }
        if (endOf(x) != endOf(y)) {
            return endOf(x) > endOf(y);
        }
        // Comparing positions last makes the order total, so equal events keep their input order
        // although `std::sort` is not stable.
        return a < b;
    });
    std::vector<YearEventItem> ordered;
    ordered.reserve(chosen.size());
    for (std::size_t position : chosen) {
        ordered.push_back(items[position]);
    }
    return ordered;
}

YearEventLines YearEventLines::placeBoxes(const YearEventSpec& spec) {
    YearEventLines result;
    std::vector<double> lineEnds;
    for (const YearEventSpec::Box& box : spec.boxes) {
        const Title title = titlePlace(spec, box);
        const std::int64_t line = lineFor(lineEnds, claimedSpan(spec, box, title), spec.gap);
        result.placements.push_back({box.id, line, title, titleStart(spec, box, title)});
    }
    result.lines = static_cast<std::int64_t>(lineEnds.size());
    return result;
}

} // namespace norvalle
