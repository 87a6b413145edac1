// Lanes, heights and frames of the timed blocks of one day column.
#include "app/agenda/BlockLanes.hpp"

#include "app/agenda/BlockText.hpp"
#include "app/agenda/LaneFit.hpp"
#include "app/agenda/WeekGeometry.hpp"
#include "core/agenda/SeriesFold.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <queue>
#include <utility>

namespace norvalle {
namespace {

constexpr double thingIndentShare = 0.28;
constexpr double minimumHeight = 22;

// An event block of the day and the minutes it covers; without a block, an event left
// out beforehand, which only counts.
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
    if (!event.block || !event.block->source)
        return {event.start, event.end, {}, {}};
    const AgendaEvent& source = *event.block->source;
    return {event.start, event.end, source.calendarId, source.eventIdentifier};
}

// The lanes of a subset of one cluster's events, taken in their order: each its lane
// among the subset's, and how many lanes the subset opens.
struct SubsetLanes {
    std::vector<std::int64_t> lanes;
    std::int64_t count = 0;
};

SubsetLanes subsetLanes(const std::vector<DayEvent>& subset) {
    SubsetLanes result;
    result.lanes.reserve(subset.size());
    for (const LanePlace& place : lanePlaces(subset)) {
        result.lanes.push_back(place.lane);
        result.count = std::max(result.count, place.laneCount);
    }
    return result;
}

// The lanes of the events sorted by start, as lanePlaces gives them, except that an
// occurrence beginning before the end of an earlier one of its series (a repeat, see
// foldOverlappingSeries) takes a lane after those of every other event of its cluster:
// a series overlapping itself a thousand times leaves the first lanes to the other
// events, and its repeats are the first left out where lanes run out.
std::vector<LanePlace> eventLanePlaces(const std::vector<DayEvent>& sorted) {
    std::vector<LanePlace> places = lanePlaces(sorted);
    std::vector<SeriesPiece> pieces;
    pieces.reserve(sorted.size());
    for (const DayEvent& event : sorted)
        pieces.push_back(seriesPiece(event));
    const std::vector<std::optional<std::size_t>> repeats = foldOverlappingSeries(pieces);
    for (std::size_t first = 0; first < sorted.size();) {
        std::size_t end = first + 1;
        while (end < sorted.size() && places[end].cluster == places[first].cluster)
            ++end;
        // Those left out beforehand (see StandingEvents) are repeats too.
        std::vector<DayEvent> heads;
        std::vector<DayEvent> later;
        for (std::size_t index = first; index < end; ++index)
            (repeats[index] || !sorted[index].block ? later : heads).push_back(sorted[index]);
        if (!later.empty()) {
            const SubsetLanes headLanes = subsetLanes(heads);
            const SubsetLanes laterLanes = subsetLanes(later);
            const std::int64_t count = headLanes.count + laterLanes.count;
            std::size_t head = 0;
            std::size_t repeat = 0;
            for (std::size_t index = first; index < end; ++index) {
                places[index].lane = repeats[index] || !sorted[index].block
                                         ? headLanes.count + laterLanes.lanes[repeat++]
                                         : headLanes.lanes[head++];
                places[index].laneCount = count;
            }
        }
        first = end;
    }
    return places;
}

// The overlap clusters of blocks laid in lanes, each as the range of its blocks in their
// order, its lanes and the minutes it spans.
struct Cluster {
    std::size_t first = 0;
    std::size_t end = 0;
    std::int64_t laneCount = 1;
    std::int64_t start = 0;
    std::int64_t stop = 0;
};

std::vector<Cluster> clustersOf(const std::vector<DayEvent>& sorted,
                                const std::vector<LanePlace>& places) {
    std::vector<Cluster> clusters;
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        if (clusters.empty() || places[index].cluster != places[clusters.back().first].cluster)
            clusters.push_back(
                {index, index, places[index].laneCount, sorted[index].start, sorted[index].end});
        Cluster& cluster = clusters.back();
        cluster.end = index + 1;
        cluster.stop = std::max(cluster.stop, sorted[index].end);
    }
    return clusters;
}

// Which event clusters each things' cluster overlaps: an event called off by its
// organiser keeps no time, and touching is no overlap. Events come sorted by start, the
// clusters of both in their order.
class ClusterReach {
public:
    ClusterReach(const std::vector<DayEvent>& events, const std::vector<Cluster>& clusters)
        : events_(events), clusters_(clusters) {
        // The latest end of the live events of each cluster's prefix, event by event.
        latestEnds_.reserve(events.size());
        for (const Cluster& cluster : clusters)
            for (std::size_t index = cluster.first; index < cluster.end; ++index) {
                const DayEvent& event = events[index];
                const bool live =
                    !event.block || !event.block->source || !event.block->source->isCancelled();
                const std::int64_t before = index == cluster.first
                                                ? std::numeric_limits<std::int64_t>::min()
                                                : latestEnds_.back();
                latestEnds_.push_back(live ? std::max(before, event.end) : before);
            }
    }

    // The event clusters that some live event of which overlaps [start, end), in order.
    std::vector<std::size_t> met(std::int64_t start, std::int64_t end) const {
        std::vector<std::size_t> found;
        auto cluster = std::upper_bound(
            clusters_.begin(), clusters_.end(), start,
            [](std::int64_t minute, const Cluster& each) { return minute < each.stop; });
        for (; cluster != clusters_.end() && cluster->start < end; ++cluster) {
            const auto first = events_.begin() + static_cast<std::ptrdiff_t>(cluster->first);
            const auto last = events_.begin() + static_cast<std::ptrdiff_t>(cluster->end);
            const auto after =
                std::lower_bound(first, last, end, [](const DayEvent& event, std::int64_t minute) {
                    return event.start < minute;
                });
            if (after != first &&
                latestEnds_[static_cast<std::size_t>(after - events_.begin()) - 1] > start)
                found.push_back(static_cast<std::size_t>(cluster - clusters_.begin()));
        }
        return found;
    }

private:
    const std::vector<DayEvent>& events_;
    const std::vector<Cluster>& clusters_;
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

// The room of the mark's shortest text with the insets of its slot; none where the mark
// has no least width.
double leastMarkWidth(const LaneWidths& widths) {
    return widths.leastMark > 0 ? widths.leastMark + WeekGeometry::blockWidthCut : 0;
}

// The least slot of the mark of a cluster's left-out events, as fitLanes leaves it in
// the whole column: the room of its shortest text, up to half the column, or up to the
// column where the mark keeps its size; none where the mark has no least width.
double leastMarkSlot(const ColumnPlace& column) {
    const double leastMark = leastMarkWidth(column.widths);
    if (!(leastMark > 0))
        return 0;
    const double width = std::isfinite(column.width) ? std::max(column.width, 0.0) : 0.0;
    return std::min(leastMark, column.widths.markKeepsItsSize ? width : width / 2);
}

// The lanes of a cluster that `room` shows, and the slot of its mark where it leaves
// events out (`leavesOut`: some are counted whatever the lanes). A room narrower than
// the column, shared with things' blocks, may leave the mark less than the whole column
// would: then fewer lanes show (one giving up its least width down to half the room, as
// in fitLanes), or none and the mark takes the room, and the mark keeps its least slot
// (leastMarkSlot), past the room over the things' lanes where it is narrower still (the
// mark is drawn in front of every block).
LaneFit clusterFit(std::int64_t laneCount, bool leavesOut, double room, const ColumnPlace& column) {
    using WeekGeometry::blockWidthCut;
    const double leastLane = column.widths.leastBlock + blockWidthCut;
    const LaneFit fit = fitLanes(laneCount, room, leastLane, column.widths.mark + blockWidthCut,
                                 leastMarkWidth(column.widths), column.widths.markKeepsItsSize);
    const double markSlot = leastMarkSlot(column);
    if ((!leavesOut && fit.shownLanes >= laneCount) || fit.markWidth >= markSlot)
        return fit;
    // As in fitLanes, a lane gives up its least width down to half the room.
    const double lanesRoom = room - markSlot;
    std::int64_t shown = 0;
    if (lanesRoom > 0 && lanesRoom >= std::min(leastLane, room / 2))
        shown =
            std::min(fit.shownLanes,
                     std::max<std::int64_t>(1, static_cast<std::int64_t>(lanesRoom / leastLane)));
    if (shown <= 0)
        return {0, 0, std::max(room, markSlot)};
    const double lane = lanesRoom / static_cast<double>(shown);
    return {shown, lane, room - lane * static_cast<double>(shown)};
}

// Where a cluster's events stand: in the lanes its room has space for, the mark counting
// the others; or none of them, the mark counting all at the room's left (`markOnly`), or
// in the right corner of the things' blocks that take the column over them
// (`markInCorner`).
enum class ClusterShow { lanes, markOnly, markInCorner };

// The first title lines of the things' blocks over a cluster, each from the block's top
// to the foot of the line, that a mark in their corner keeps clear of.
class TitleLines {
public:
    struct Line {
        double top = 0;
        double foot = 0;
    };

    explicit TitleLines(std::vector<Line> lines) : lines_(std::move(lines)) {
        std::sort(lines_.begin(), lines_.end(),
                  [](const Line& a, const Line& b) { return a.top < b.top; });
    }

    // The highest y from `y` on at which a mark `markHeight` high covers no title line.
    double clearFrom(double y, double markHeight) const {
        for (const Line& line : lines_)
            if (y < line.foot && y + markHeight > line.top)
                y = line.foot;
        return y;
    }

private:
    std::vector<Line> lines_;
};

// The events of one cluster in the lanes that `room`, from the column's left, has space
// for (see ClusterShow); the others counted by marks in the slot right of the lanes. A
// mark stands at the start of the first event it counts (they come sorted by start); a
// left-out event starting below its foot is counted by a mark of its own at its start,
// where a reader looks for it. In the things' corner, a mark stands below their titles'
// lines that it would cover.
void placeCluster(const std::vector<DayEvent>& events, const std::vector<LanePlace>& places,
                  const Cluster& cluster, double room, ClusterShow show, const ColumnPlace& column,
                  const TitleLines& titles, PlacedColumn& placed) {
    using WeekGeometry::blockInset;
    using WeekGeometry::blockWidthCut;
    const auto first = events.begin() + static_cast<std::ptrdiff_t>(cluster.first);
    const auto end = events.begin() + static_cast<std::ptrdiff_t>(cluster.end);
    const bool leftOutBeforehand =
        std::any_of(first, end, [](const DayEvent& event) { return !event.block; });
    const LaneFit fit = show != ClusterShow::lanes
                            ? LaneFit{0, 0, std::max(room, leastMarkSlot(column))}
                            : clusterFit(cluster.laneCount, leftOutBeforehand, room, column);
    // The mark gives up the insets of its slot before the room of its shortest text.
    const double slotLeft = show == ClusterShow::markInCorner
                                ? column.left + column.width - fit.markWidth
                                : column.left + fit.laneWidth * static_cast<double>(fit.shownLanes);
    const double markWidth =
        std::min(std::max(fit.markWidth - blockWidthCut, column.widths.leastMark), fit.markWidth);
    LaneOverflow overflow;
    overflow.width = std::max(markWidth, 0.0);
    overflow.x = slotLeft + (fit.markWidth > markWidth ? (fit.markWidth - markWidth) / 2 : 0.0);
    for (std::size_t index = cluster.first; index < cluster.end; ++index) {
        const DayEvent& event = events[index];
        const double top = WeekGeometry::top(column.hours, static_cast<double>(event.start));
        if (!event.block || places[index].lane >= fit.shownLanes) {
            if (overflow.count > 0 && top > overflow.y &&
                top >= overflow.y + column.widths.markHeight) {
                placed.overflows.push_back(overflow);
                overflow.count = 0;
            }
            if (overflow.count++ == 0)
                overflow.y = show == ClusterShow::markInCorner
                                 ? titles.clearFrom(top, column.widths.markHeight)
                                 : top;
            continue;
        }
        const BlockFrame frame{
            column.left + fit.laneWidth * static_cast<double>(places[index].lane) + blockInset, top,
            std::max(fit.laneWidth - blockWidthCut, 0.0),
            blockHeight(*event.block, column.hours, column.titleLine)};
        placed.blocks.push_back({*event.block, frame});
    }
    if (overflow.count > 0)
        placed.overflows.push_back(overflow);
}

// How the column is shared where things' blocks overlap events: the room from the left
// that each event cluster's lanes take, and the indent of each things' cluster.
struct ColumnShares {
    std::vector<double> eventRoom;
    std::vector<ClusterShow> show;
    std::vector<double> thingIndent;
};

// A things' cluster over an event cluster of one lane stands at 28 % of the column, the
// event showing at its left, where the rest keeps the things' lanes at their least width;
// else the things' lanes keep it and the event has what is left, down to its own least
// width, past which it gives way as the events of several lanes do. Over a cluster of
// several lanes, whose later lanes it would hide, the things' lanes and the events' share
// the column as lanes of one cluster, equally wide; where they do not all keep the least
// width, the things' lanes keep it (up to 72 % of the column) and the events' lanes show
// what the rest has room for, with the mark counting the others. Where the rest holds no
// lane of the least width beside the mark's least width, it is the mark's alone, at that
// width at least, so that the events under the things are counted in a mark that can be
// read rather than drawn as slivers. The things' lanes keep their least width: where the
// column holds no mark beside them, they take the column and the mark stands in front of
// their top right corner. The things' cluster stands right of the widest room of the
// event clusters it overlaps.
ColumnShares shareColumn(const std::vector<DayEvent>& events,
                         const std::vector<Cluster>& eventClusters,
                         const std::vector<Cluster>& thingClusters, const ColumnPlace& column) {
    const double width = column.width;
    ColumnShares shares{std::vector<double>(eventClusters.size(), width),
                        std::vector<ClusterShow>(eventClusters.size(), ClusterShow::lanes),
                        std::vector<double>(thingClusters.size(), 0.0)};
    const ClusterReach reach(events, eventClusters);
    // The most lanes of the things' clusters over each event cluster.
    std::vector<std::int64_t> thingLanes(eventClusters.size(), 0);
    std::vector<std::vector<std::size_t>> metBy(thingClusters.size());
    for (std::size_t thing = 0; thing < thingClusters.size(); ++thing) {
        const Cluster& cluster = thingClusters[thing];
        metBy[thing] = reach.met(cluster.start, cluster.stop);
        for (const std::size_t met : metBy[thing])
            thingLanes[met] = std::max(thingLanes[met], cluster.laneCount);
    }
    const double leastLane = column.widths.leastBlock + WeekGeometry::blockWidthCut;
    const double indent = width * thingIndentShare;
    const double markLeast = leastMarkWidth(column.widths);
    const double leastMark = markLeast > 0 ? std::min(markLeast, width) : 0;
    std::vector<double> needed(eventClusters.size(), indent);
    for (std::size_t index = 0; index < eventClusters.size(); ++index) {
        const std::int64_t lanes = eventClusters[index].laneCount;
        const std::int64_t over = thingLanes[index];
        if (over == 0)
            continue;
        const bool keepsLeast = column.widths.leastBlock > 0;
        const double thingsLeast = leastLane * static_cast<double>(over);
        bool givesWay = false;
        if (lanes <= 1) {
            // The event lies under the things' lanes, its part left of them in sight.
            if (!keepsLeast || width - indent >= thingsLeast)
                continue;
            shares.eventRoom[index] = std::max(width - thingsLeast, 0.0);
            givesWay = shares.eventRoom[index] < leastLane;
        } else {
            const double equal = width / static_cast<double>(lanes + over);
            const double room = !keepsLeast || equal >= leastLane
                                    ? equal * static_cast<double>(lanes)
                                    : width - std::min(thingsLeast, width - indent);
            shares.eventRoom[index] = std::max(room, indent);
            givesWay = keepsLeast && shares.eventRoom[index] < leastLane + leastMark;
        }
        if (givesWay) {
            if (leastMark > 0 && leastMark + thingsLeast > width) {
                shares.show[index] = ClusterShow::markInCorner;
                shares.eventRoom[index] = leastMark;
                needed[index] = 0;
                continue;
            }
            shares.show[index] = ClusterShow::markOnly;
            shares.eventRoom[index] =
                std::max(std::min(shares.eventRoom[index], width - thingsLeast), leastMark);
        }
        needed[index] = shares.eventRoom[index];
    }
    for (std::size_t thing = 0; thing < thingClusters.size(); ++thing)
        for (const std::size_t met : metBy[thing])
            shares.thingIndent[thing] = std::max(shares.thingIndent[thing], needed[met]);
    return shares;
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
    const std::vector<LanePlace> places = eventLanePlaces(sorted);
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
                         const std::vector<CoveredMinutes>& leftOutEvents) {
    using WeekGeometry::blockInset;
    using WeekGeometry::blockWidthCut;
    std::vector<const GridBlock*> eventBlocks;
    std::vector<const GridBlock*> things;
    for (const GridBlock& block : dayBlocks)
        (block.isEvent() ? eventBlocks : things).push_back(&block);
    std::vector<DayEvent> events = byStart(eventBlocks);
    if (!leftOutEvents.empty()) {
        for (const CoveredMinutes& leftOut : leftOutEvents)
            events.push_back({nullptr, leftOut.start, leftOut.end});
        std::stable_sort(events.begin(), events.end(), [](const DayEvent& a, const DayEvent& b) {
            return a.start != b.start ? a.start < b.start : a.end < b.end;
        });
    }
    const std::vector<LanePlace> places = eventLanePlaces(events);
    const std::vector<Cluster> eventClusters = clustersOf(events, places);
    // Things' blocks that overlap one another stand side by side in lanes of the room
    // their cluster leaves, so that none hides another; they are drawn in their input
    // order (the later in front).
    const std::vector<DayEvent> thingsByStart = byStart(things);
    const std::vector<LanePlace> thingPlaces = lanePlaces(thingsByStart);
    const std::vector<Cluster> thingClusters = clustersOf(thingsByStart, thingPlaces);

    PlacedColumn placed;
    const ColumnPlace column{columnLeft, columnWidth, hours, titleLine, widths};
    const ColumnShares shares = shareColumn(events, eventClusters, thingClusters, column);
    for (std::size_t index = 0; index < eventClusters.size(); ++index) {
        const Cluster& cluster = eventClusters[index];
        std::vector<TitleLines::Line> titleLines;
        if (shares.show[index] == ClusterShow::markInCorner)
            for (const DayEvent& thing : thingsByStart) {
                if (thing.start >= cluster.stop)
                    break;
                if (thing.end <= cluster.start)
                    continue;
                const double top = WeekGeometry::top(hours, static_cast<double>(thing.start));
                const double height = blockHeight(*thing.block, hours, titleLine);
                titleLines.push_back(
                    {top, top + (widths.titleFoot ? widths.titleFoot(*thing.block, height)
                                                  : BlockInsets{}.top + titleLine)});
            }
        placeCluster(events, places, cluster, shares.eventRoom[index], shares.show[index], column,
                     TitleLines(std::move(titleLines)), placed);
    }
    std::map<const GridBlock*, std::size_t> placeOf;
    for (std::size_t index = 0; index < thingsByStart.size(); ++index)
        placeOf.emplace(thingsByStart[index].block, index);
    for (const GridBlock* block : things) {
        const LanePlace& lane = thingPlaces[placeOf.at(block)];
        const double indent = shares.thingIndent[static_cast<std::size_t>(lane.cluster)];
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
