#pragma once

#include "app/agenda/GridBlock.hpp"
#include "app/services/CoveredMinutes.hpp"
#include "core/records/WeekHours.hpp"

#include <cstdint>
#include <functional>
#include <vector>

// Where the timed blocks of one day column stand: calendar events side by side in
// lanes where they overlap, as many lanes as keep a least width with a mark counting the
// events left out, and the things' blocks beside them where they cover an event. The
// occurrences of one series that overlap one another take the lanes after the others'.
namespace norvalle {

// The end minute a block covers (see coveredEnd of its start and end).
std::int64_t coveredEnd(const GridBlock& block);

struct LaneEntry {
    GridBlock block;
    // 0 is the leftmost lane.
    std::int64_t lane = 0;
    // The lanes of the block's overlap cluster, at least 1.
    std::int64_t laneCount = 1;
    // The overlap cluster's place among the day's, from 0.
    std::int64_t cluster = 0;
    bool operator==(const LaneEntry&) const = default;
};

// The event blocks in lanes, sorted by start then end (ties in input order), each
// cluster of overlapping blocks in as few lanes as its first-free choice gives, the
// clusters one after the other. Blocks that touch share a lane and a block starting at a
// cluster's end starts a new one. An occurrence that begins before the end of an earlier
// one of its series (same calendar and event identifier) takes, first-free among such
// occurrences, a lane after those of every other block of its cluster.
std::vector<LaneEntry> lanes(const std::vector<GridBlock>& eventBlocks);

// A block's height on the canvas: its visible part within the hours less 2, at least
// 22 and at least a title line and 8.
double blockHeight(const GridBlock& block, const WeekHours& hours, double titleLine);

struct BlockFrame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const BlockFrame&) const = default;
};

struct PlacedBlock {
    GridBlock block;
    BlockFrame frame;
};

// Calendar events of an overlap cluster left out for want of width: how many, and where
// the mark that counts them stands, in the slot right of the shown lanes at the start of
// the first of them. It has no height: the mark's text sets it.
struct LaneOverflow {
    std::int64_t count = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    bool operator==(const LaneOverflow&) const = default;
};

// The least widths of what stands in a cluster's lanes, as drawn: an event's block, the
// mark of the events left out with its words, and the least the mark takes with its
// shortest text. A least block width of 0 shows every lane, however narrow.
struct LaneWidths {
    double leastBlock = 0;
    double mark = 0;
    double leastMark = 0;
    // The mark keeps its font's size (at a text larger than the usual): a column with no
    // room for a lane beside it leaves it the whole column.
    bool markKeepsItsSize = false;
    // The height of a mark on the canvas: a left-out event starting below a mark's foot
    // is counted by a mark of its own, at its start.
    double markHeight = 0;
    // How far below a things' block's top, `height` high, its first title line ends; by
    // default, a block's usual top inset and a title line.
    std::function<double(const GridBlock& block, double height)> titleFoot = {};
};

struct PlacedColumn {
    std::vector<PlacedBlock> blocks;
    std::vector<LaneOverflow> overflows;
};

// The frames of one day's blocks in a column at `columnLeft`, `columnWidth` wide: first
// the calendar events in their lanes (see lanes), then the things' blocks in input order
// (the later in front). A cluster whose lanes do not all keep the least block width shows
// its first lanes (fitLanes) and an overflow for the events of the others. Things' blocks
// that overlap one another stand side by side in lanes of their own. A things' cluster
// that overlaps an event (touching does not; one called off by its organiser does not) is
// indented by 28 % of the column where the events it covers take one lane, less where the
// rest would leave its lanes under the least width: the event keeps what its lanes leave,
// down to the least width, and past that gives way to the mark as below; where they
// take several, the events' lanes and the things' share the column as lanes of one
// cluster, the events at the left, the things' lanes keeping the least width (up to 72 %
// of the column) where not all can, so that no event is hidden under a thing without the
// mark counting it. The mark keeps at least the slot fitLanes would leave it in the whole
// column (the room of its shortest text, up to half the column, or up to the column
// where it keeps its size): where the events' room leaves it less, fewer of their lanes
// show, or none and the mark stands at the column's left. The things' lanes keep their
// least width beside it: where the column cannot hold both, they take the column over
// the events and the mark stands in front of their top right corner. The mark gives up
// the insets of its slot before the room of its shortest text. A left-out event starting
// below the foot of its cluster's mark (`widths.markHeight`) is counted by a mark of its
// own at its start. No frame is narrower than 0. Laid out in n log n for n blocks.
//
// `leftOutEvents` are the minutes of the day's events left out of `dayBlocks` beforehand
// (StandingEvents): each is laid as a repeat of its series and counted by the mark of its
// cluster, never drawn; things' blocks step aside from them as from the others.
PlacedColumn placeBlocks(const std::vector<GridBlock>& dayBlocks, double columnLeft,
                         double columnWidth, const WeekHours& hours, double titleLine,
                         const LaneWidths& widths,
                         const std::vector<CoveredMinutes>& leftOutEvents = {});

} // namespace norvalle
