// Lanes, heights and frames of the timed blocks of one day column.
#include "app/agenda/BlockLanes.hpp"

#include "app/agenda/LaneFit.hpp"
#include "app/agenda/WeekGeometry.hpp"
#include "core/agenda/SeriesFold.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <utility>

namespace norvalle {
namespace {

constexpr double thingIndentShare = 0.28;
constexpr double minimumHeight = 22;

// An event block of the day and the minutes it covers.
struct DayEvent {
    const GridBlock* block = nullptr;
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// The event blocks by start, then end; equal ones keep their input order.
std::vector<DayEvent> byStart(const std::vector<const GridBlock*>& blocks) {
    std::vector<DayEvent> events;
    events.reserve(blocks.size());
    for (const GridBlock* block : blocks)
        events.push_back({block, block->start.minutes, coveredEnd(*block)});
    std::stable_sort(events.begin(), events.end(), [](const DayEvent& a, const DayEvent& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    return events;
}

// A lane entry without its block.
struct LanePlace {
    std::int64_t lane = 0;
    std::int64_t laneCount = 1;
    std::int64_t cluster = 0;
};

// The lanes of events sorted by start, slot by slot in their order. Each event takes the
// lowest lane free at its start (one whose events have all ended by then), else opens a
// new one; an event starting at or after the end of every event before it starts a new
// cluster. The lanes in use wait in a heap by their end and the freed ones in a heap by
// index, so that a day of thousands of events is laid out in n log n.
std::vector<LanePlace> lanePlaces(const std::vector<DayEvent>& sorted) {
    using Busy = std::pair<std::int64_t, std::int64_t>; // end, lane
    std::priority_queue<Busy, std::vector<Busy>, std::greater<>> busy;
    std::priority_queue<std::int64_t, std::vector<std::int64_t>, std::greater<>> freed;
    std::vector<LanePlace> places(sorted.size());
    std::int64_t opened = 0;
    std::int64_t cluster = -1;
    std::int64_t clusterEnd = std::numeric_limits<std::int64_t>::min();
    std::size_t clusterFirst = 0;
    const auto closeCluster = [&](std::size_t end) {
        for (std::size_t index = clusterFirst; index < end; ++index)
            places[index].laneCount = std::max<std::int64_t>(opened, 1);
    };
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        const DayEvent& event = sorted[index];
        if (event.start >= clusterEnd) {
            closeCluster(index);
            clusterFirst = index;
            ++cluster;
            opened = 0;
            busy = {};
            freed = {};
            clusterEnd = event.end;
        }
        while (!busy.empty() && busy.top().first <= event.start) {
            freed.push(busy.top().second);
            busy.pop();
        }
        std::int64_t lane = 0;
        if (freed.empty()) {
            lane = opened++;
        } else {
            lane = freed.top();
            freed.pop();
        }
        busy.push({event.end, lane});
        clusterEnd = std::max(clusterEnd, event.end);
        places[index] = {lane, 1, cluster};
    }
    closeCluster(sorted.size());
    return places;
}

// The series of an event block: its calendar and the identifier its occurrences share;
// none for a block without an event behind it.
SeriesPiece seriesPiece(const DayEvent& event) {
    const std::shared_ptr<const AgendaEvent>& source = event.block->source;
    if (!source)
        return {event.start, event.end, {}, {}};
    return {event.start, event.end, source->calendarId, source->eventIdentifier};
}

// Whether a span meets an event of the day: events sorted by start, with the latest end
// of each prefix.
class EventReach {
public:
    EventReach(const std::vector<DayEvent>& sorted, const std::vector<CoveredMinutes>& folded) {
        std::vector<CoveredMinutes> spans;
        spans.reserve(sorted.size() + folded.size());
        // An event its organiser called off keeps no time: the things' blocks stand over it.
        for (const DayEvent& event : sorted)
            if (!event.block->source || !event.block->source->isCancelled())
                spans.push_back({event.start, event.end});
        spans.insert(spans.end(), folded.begin(), folded.end());
        if (!folded.empty())
            std::sort(
                spans.begin(), spans.end(),
                [](const CoveredMinutes& a, const CoveredMinutes& b) { return a.start < b.start; });
        starts_.reserve(spans.size());
        latestEnds_.reserve(spans.size());
        for (const CoveredMinutes& span : spans) {
            starts_.push_back(span.start);
            latestEnds_.push_back(
                std::max(span.end, latestEnds_.empty() ? span.end : latestEnds_.back()));
        }
    }

    // Some event starts before `end` and ends after `start`; touching does not count.
    bool overlaps(std::int64_t start, std::int64_t end) const {
        const auto before = std::lower_bound(starts_.begin(), starts_.end(), end) - starts_.begin();
        return before > 0 && latestEnds_[static_cast<std::size_t>(before - 1)] > start;
    }

private:
    std::vector<std::int64_t> starts_;
    std::vector<std::int64_t> latestEnds_;
};

// One day column and what its blocks are measured by.
struct ColumnPlace {
    double left = 0;
    double width = 0;
    WeekHours hours;
    double titleLine = 0;
    LaneWidths widths;
};

// The events of one cluster, [first, end), in the lanes the column has room for; the
// others counted in an overflow at the start of the first of them (they come sorted by
// start).
void placeCluster(const std::vector<DayEvent>& events, const std::vector<LanePlace>& places,
                  std::size_t first, std::size_t end, const ColumnPlace& column,
                  PlacedColumn& placed) {
    using WeekGeometry::blockInset;
    using WeekGeometry::blockWidthCut;
    const double leastMark =
        column.widths.leastMark > 0 ? column.widths.leastMark + blockWidthCut : 0;
    const LaneFit fit =
        fitLanes(places[first].laneCount, column.width, column.widths.leastBlock + blockWidthCut,
                 column.widths.mark + blockWidthCut, leastMark, column.widths.markKeepsItsSize);
    LaneOverflow overflow;
    for (std::size_t index = first; index < end; ++index) {
        const DayEvent& event = events[index];
        const double top = WeekGeometry::top(column.hours, static_cast<double>(event.start));
        if (places[index].lane >= fit.shownLanes) {
            if (overflow.count++ == 0)
                overflow.y = top;
            continue;
        }
        const BlockFrame frame{
            column.left + fit.laneWidth * static_cast<double>(places[index].lane) + blockInset, top,
            std::max(fit.laneWidth - blockWidthCut, 0.0),
            blockHeight(*event.block, column.hours, column.titleLine)};
        placed.blocks.push_back({*event.block, frame});
    }
    if (overflow.count == 0)
        return;
    overflow.x = column.left + fit.laneWidth * static_cast<double>(fit.shownLanes) + blockInset;
    overflow.width = std::max(fit.markWidth - blockWidthCut, 0.0);
    placed.overflows.push_back(overflow);
}

} // namespace

std::int64_t coveredEnd(const GridBlock& block) {
    return coveredEnd(block.start, block.end);
}

std::vector<LaneEntry> lanes(const std::vector<GridBlock>& eventBlocks) {
    std::vector<const GridBlock*> blocks;
    blocks.reserve(eventBlocks.size());
    for (const GridBlock& block : eventBlocks)
        blocks.push_back(&block);
    const std::vector<DayEvent> sorted = byStart(blocks);
    const std::vector<LanePlace> places = lanePlaces(sorted);
    std::vector<LaneEntry> result;
    result.reserve(sorted.size());
    for (std::size_t index = 0; index < sorted.size(); ++index)
        result.push_back({*sorted[index].block, places[index].lane, places[index].laneCount,
                          places[index].cluster});
    return result;
}

double blockHeight(const GridBlock& block, const WeekHours& hours, double titleLine) {
    const double raw = WeekGeometry::top(hours, static_cast<double>(coveredEnd(block))) -
                       WeekGeometry::top(hours, static_cast<double>(block.start.minutes)) - 2;
    return std::max({raw, minimumHeight, titleLine + 8});
}

PlacedColumn placeBlocks(const std::vector<GridBlock>& dayBlocks, double columnLeft,
                         double columnWidth, const WeekHours& hours, double titleLine,
                         const LaneWidths& widths,
                         const std::vector<CoveredMinutes>& foldedEvents) {
    using WeekGeometry::blockInset;
    using WeekGeometry::blockWidthCut;
    std::vector<const GridBlock*> eventBlocks;
    std::vector<const GridBlock*> things;
    for (const GridBlock& block : dayBlocks)
        (block.isEvent() ? eventBlocks : things).push_back(&block);
    const std::vector<DayEvent> events = byStart(eventBlocks);

    // Occurrences of one series that overlap one another stand as the first of them.
    const std::vector<DayEvent> kept = withoutFoldedOccurrences(events, seriesPiece);
    const std::vector<LanePlace> places = lanePlaces(kept);

    PlacedColumn placed;
    const ColumnPlace column{columnLeft, columnWidth, hours, titleLine, widths};
    for (std::size_t first = 0; first < kept.size();) {
        std::size_t end = first + 1;
        while (end < kept.size() && places[end].cluster == places[first].cluster)
            ++end;
        placeCluster(kept, places, first, end, column, placed);
        first = end;
    }
    // Things' blocks that overlap one another stand side by side in lanes of the room
    // their cluster leaves, indented together where any of them covers an event, so that
    // none hides another; they are drawn in their input order (the later in front).
    const EventReach reach(events, foldedEvents);
    const std::vector<DayEvent> thingsByStart = byStart(things);
    const std::vector<LanePlace> thingPlaces = lanePlaces(thingsByStart);
    std::vector<bool> clusterIndented;
    std::map<const GridBlock*, std::size_t> placeOf;
    for (std::size_t index = 0; index < thingsByStart.size(); ++index) {
        const auto cluster = static_cast<std::size_t>(thingPlaces[index].cluster);
        if (clusterIndented.size() <= cluster)
            clusterIndented.resize(cluster + 1, false);
        if (reach.overlaps(thingsByStart[index].start, thingsByStart[index].end))
            clusterIndented[cluster] = true;
        placeOf.emplace(thingsByStart[index].block, index);
    }
    for (const GridBlock* block : things) {
        const LanePlace& lane = thingPlaces[placeOf.at(block)];
        const double indent = clusterIndented[static_cast<std::size_t>(lane.cluster)]
                                  ? columnWidth * thingIndentShare
                                  : 0;
        const double laneWidth =
            (columnWidth - indent) / static_cast<double>(std::max<std::int64_t>(lane.laneCount, 1));
        const BlockFrame frame{
            columnLeft + indent + laneWidth * static_cast<double>(lane.lane) + blockInset,
            WeekGeometry::top(hours, static_cast<double>(block->start.minutes)),
            std::max(laneWidth - blockWidthCut, 0.0), blockHeight(*block, hours, titleLine)};
        placed.blocks.push_back({*block, frame});
    }
    return placed;
}

} // namespace norvalle
