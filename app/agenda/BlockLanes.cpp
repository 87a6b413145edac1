// Lanes, heights and frames of the timed blocks of one day column.
#include "app/agenda/BlockLanes.hpp"

#include "app/agenda/LaneFit.hpp"
#include "app/agenda/WeekGeometry.hpp"
#include "core/calendar/EngineConfig.hpp"

#include <algorithm>
#include <limits>

namespace norvalle {
namespace {

constexpr double thingIndentShare = 0.28;
constexpr double minimumHeight = 22;

bool overlapsAnEvent(const GridBlock& block, const std::vector<LaneEntry>& events) {
    const std::int64_t end = coveredEnd(block);
    return std::any_of(events.begin(), events.end(), [&](const LaneEntry& event) {
        return event.block.start.minutes < end && coveredEnd(event.block) > block.start.minutes;
    });
}

// The events of one cluster in the lanes the column has room for; the others counted in
// an overflow at the start of the first of them (they come sorted by start).
void placeCluster(std::vector<LaneEntry>::const_iterator first,
                  std::vector<LaneEntry>::const_iterator end, double columnLeft, double columnWidth,
                  const WeekHours& hours, double titleLine, const LaneWidths& widths,
                  PlacedColumn& placed) {
    using WeekGeometry::blockInset;
    using WeekGeometry::blockWidthCut;
    const LaneFit fit = fitLanes(first->laneCount, columnWidth, widths.leastBlock + blockWidthCut,
                                 widths.mark + blockWidthCut);
    LaneOverflow overflow;
    for (auto entry = first; entry != end; ++entry) {
        const double top =
            WeekGeometry::top(hours, static_cast<double>(entry->block.start.minutes));
        if (entry->lane >= fit.shownLanes) {
            if (overflow.count++ == 0)
                overflow.y = top;
            continue;
        }
        const BlockFrame frame{columnLeft + fit.laneWidth * static_cast<double>(entry->lane) +
                                   blockInset,
                               top, std::max(fit.laneWidth - blockWidthCut, 0.0),
                               blockHeight(entry->block, hours, titleLine)};
        placed.blocks.push_back({entry->block, frame});
    }
    if (overflow.count == 0)
        return;
    overflow.x = columnLeft + fit.laneWidth * static_cast<double>(fit.shownLanes) + blockInset;
    overflow.width = std::max(fit.markWidth - blockWidthCut, 0.0);
    placed.overflows.push_back(overflow);
}

} // namespace

std::int64_t coveredEnd(const GridBlock& block) {
    return block.end.minutes <= block.start.minutes ? EngineConfig::minutesPerDay
                                                    : block.end.minutes;
}

std::vector<LaneEntry> lanes(const std::vector<GridBlock>& eventBlocks) {
    std::vector<GridBlock> sorted = eventBlocks;
    std::stable_sort(sorted.begin(), sorted.end(), [](const GridBlock& a, const GridBlock& b) {
        if (a.start.minutes != b.start.minutes)
            return a.start.minutes < b.start.minutes;
        return coveredEnd(a) < coveredEnd(b);
    });
    std::vector<LaneEntry> result;
    std::vector<LaneEntry> cluster;
    std::vector<std::int64_t> laneEnds;
    std::int64_t clusterIndex = -1;
    std::int64_t clusterEnd = std::numeric_limits<std::int64_t>::min();
    const auto closeCluster = [&] {
        const auto count = std::max<std::int64_t>(1, static_cast<std::int64_t>(laneEnds.size()));
        for (LaneEntry& entry : cluster) {
            entry.laneCount = count;
            result.push_back(std::move(entry));
        }
        cluster.clear();
        laneEnds.clear();
    };
    for (GridBlock& block : sorted) {
        if (block.start.minutes >= clusterEnd) {
            closeCluster();
            ++clusterIndex;
        }
        const std::int64_t end = coveredEnd(block);
        const auto freeLane =
            std::find_if(laneEnds.begin(), laneEnds.end(),
                         [&](std::int64_t laneEnd) { return laneEnd <= block.start.minutes; });
        std::int64_t lane = 0;
        if (freeLane == laneEnds.end()) {
            lane = static_cast<std::int64_t>(laneEnds.size());
            laneEnds.push_back(end);
        } else {
            lane = freeLane - laneEnds.begin();
            *freeLane = end;
        }
        clusterEnd = cluster.empty() ? end : std::max(clusterEnd, end);
        cluster.push_back({std::move(block), lane, 1, clusterIndex});
    }
    closeCluster();
    return result;
}

double blockHeight(const GridBlock& block, const WeekHours& hours, double titleLine) {
    const double raw = WeekGeometry::top(hours, static_cast<double>(coveredEnd(block))) -
                       WeekGeometry::top(hours, static_cast<double>(block.start.minutes)) - 2;
    return std::max({raw, minimumHeight, titleLine + 8});
}

PlacedColumn placeBlocks(const std::vector<GridBlock>& dayBlocks, double columnLeft,
                         double columnWidth, const WeekHours& hours, double titleLine,
                         const LaneWidths& widths) {
    using WeekGeometry::blockInset;
    using WeekGeometry::blockWidthCut;
    std::vector<GridBlock> events;
    std::vector<const GridBlock*> things;
    for (const GridBlock& block : dayBlocks) {
        if (block.isEvent())
            events.push_back(block);
        else
            things.push_back(&block);
    }
    const std::vector<LaneEntry> laid = lanes(events);
    PlacedColumn placed;
    for (auto first = laid.begin(); first != laid.end();) {
        const auto end = std::find_if(first, laid.end(), [&](const LaneEntry& entry) {
            return entry.cluster != first->cluster;
        });
        placeCluster(first, end, columnLeft, columnWidth, hours, titleLine, widths, placed);
        first = end;
    }
    for (const GridBlock* block : things) {
        const double indent = overlapsAnEvent(*block, laid) ? columnWidth * thingIndentShare : 0;
        const BlockFrame frame{columnLeft + indent + blockInset,
                               WeekGeometry::top(hours, static_cast<double>(block->start.minutes)),
                               std::max(columnWidth - indent - blockWidthCut, 0.0),
                               blockHeight(*block, hours, titleLine)};
        placed.blocks.push_back({*block, frame});
    }
    return placed;
}

} // namespace norvalle
