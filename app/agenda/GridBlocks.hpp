#pragma once

#include "app/agenda/GridBlock.hpp"
#include "app/services/CoveredMinutes.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <vector>

// The timed blocks of one day column of the week grid, read from the model.
namespace norvalle {

class AppModel;

// The day's calendar events (or the demo week's), then its timed planned appointments,
// then its completions at a known time. An appointment takes the times, colour and
// source of its booking's calendar event when one exists, else its slot's start and the
// default length; a completion takes its start and the default length. Whole-day
// slots and completions without a time are left to the whole-day rows.
std::vector<GridBlock> gridBlocks(const AppModel& model, CalendarDate day);

// One day column's blocks as the week grid lays them out: its blocks, and the minutes of
// the repeats of a series left out of them beforehand, which the grid counts.
struct ColumnBlocks {
    ColumnBlocks() = default;
    // Blocks of which none was left out.
    ColumnBlocks(std::vector<GridBlock> blocks) : blocks(std::move(blocks)) {}

    std::vector<GridBlock> blocks;
    std::vector<CoveredMinutes> leftOutEvents;
};

// gridBlocks without the repeats of a series past those a day column could show
// (AppModel::standingGridEvents): a day of a thousand overlapping occurrences makes a
// hundred blocks.
ColumnBlocks columnBlocks(const AppModel& model, CalendarDate day);

} // namespace norvalle
