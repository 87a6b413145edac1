// The timed blocks of one day column, from the model's events and slots.
#include "app/agenda/GridBlocks.hpp"

#include "app/agenda/ComesBack.hpp"
#include "app/model/AppModel.hpp"
#include "core/calendar/EngineConfig.hpp"

#include <algorithm>
#include <chrono>

namespace norvalle {
namespace {

// The end a timed piece is drawn to. One whose end reads at or before its start on the
// clock, though it ends on its own day less than a day after it starts (02:30 to 02:30 in
// the hour the clock repeats), ends its own length after its start; one left of no length
// by an hour the clock skips, `noLength` minutes after it.
WallTime endOnTheClock(WallTime start, WallTime end, const AgendaEvent* piece,
                       std::int64_t noLength) {
    if (!piece || piece->isAllDay || end.minutes <= 0 || end.minutes > start.minutes)
        return end;
    std::int64_t length = std::chrono::duration_cast<std::chrono::minutes>(piece->occurrenceEnd -
                                                                           piece->occurrenceStart)
                              .count();
    if (length >= EngineConfig::minutesPerDay)
        return end;
    if (length <= 0)
        length = noLength;
    if (length <= 0)
        return end;
    return WallTime{std::min(start.minutes + length, EngineConfig::minutesPerDay)};
}

// Filled in place: a block is large, and a day may hold thousands of events.
void addEventBlock(std::vector<GridBlock>& blocks, GridEvent event) {
    GridBlock& block = blocks.emplace_back();
    block.id = std::move(event.id);
    block.title = std::move(event.title);
    block.start = event.start;
    block.end = endOnTheClock(event.start, event.end, event.source.get(), 0);
    block.color = std::move(event.color);
    block.source = std::move(event.source);
}

GridBlock appointmentBlock(const AppModel& model, const Slot& slot, CalendarDate day) {
    const Tracker& tracker = slot.entry.tracker();
    const std::optional<AgendaEvent> booking = model.bookingEvent(tracker.id, day);
    GridBlock block;
    block.id = slot.identity();
    block.title = tracker.title;
    block.kind = GridBlock::Appointment{tracker.id, tracker.category};
    block.once = !comesBack(tracker.rule.schedule);
    if (booking) {
        block.start = WallTime{booking->start};
        block.end = endOnTheClock(block.start, WallTime{booking->end}, &*booking,
                                  model.slotRules().durationMinutes);
        block.color = booking->calendarColor;
        block.source = std::make_shared<const AgendaEvent>(*booking);
    } else {
        block.start = slot.start;
        block.end = WallTime{slot.start.minutes + model.slotRules().durationMinutes};
    }
    return block;
}

GridBlock doneBlock(const AppModel& model, const DoneSlot& slot) {
    const WallTime start = *slot.start;
    return {slot.identity(),
            slot.title,
            start,
            WallTime{start.minutes + model.slotRules().durationMinutes},
            slot,
            std::nullopt,
            nullptr,
            slot.once,
            false};
}

// The day's blocks, the events' first.
std::vector<GridBlock> blocksWith(const AppModel& model, CalendarDate day,
                                  std::vector<GridEvent> events) {
    std::vector<GridBlock> blocks;
    blocks.reserve(events.size());
    for (GridEvent& event : events)
        addEventBlock(blocks, std::move(event));
    for (const Slot& slot : model.slotsOn(day))
        if (!slot.isWholeDay)
            blocks.push_back(appointmentBlock(model, slot, day));
    for (const DoneSlot& slot : model.doneSlots(day))
        if (slot.start)
            blocks.push_back(doneBlock(model, slot));
    return blocks;
}

} // namespace

std::vector<GridBlock> gridBlocks(const AppModel& model, CalendarDate day) {
    return blocksWith(model, day, model.gridEvents(day));
}

ColumnBlocks columnBlocks(const AppModel& model, CalendarDate day) {
    ColumnBlocks column;
    column.blocks = blocksWith(model, day, model.standingGridEvents(day, column.leftOutEvents));
    return column;
}

} // namespace norvalle
