// The timed blocks of one day column, from the model's events and slots.
#include "app/agenda/GridBlocks.hpp"

#include "app/agenda/ComesBack.hpp"
#include "app/model/AppModel.hpp"

namespace norvalle {
namespace {

GridBlock eventBlock(GridEvent event) {
    return {std::move(event.id),
            std::move(event.title),
            event.start,
            event.end,
            GridBlock::Agenda{},
            std::move(event.color),
            std::move(event.source),
            false,
            false};
}

GridBlock appointmentBlock(const AppModel& model, const Slot& slot, CalendarDate day) {
    const Tracker& tracker = slot.entry.tracker;
    const std::optional<AgendaEvent> booking = model.bookingEvent(tracker.id, day);
    GridBlock block;
    block.id = slot.identity();
    block.title = tracker.title;
    block.kind = GridBlock::Appointment{tracker.id, tracker.category};
    block.once = !comesBack(tracker.rule.schedule);
    if (booking) {
        block.start = WallTime{booking->start};
        block.end = WallTime{booking->end};
        block.color = booking->calendarColor;
        block.source = booking;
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
            std::nullopt,
            slot.once,
            false};
}

} // namespace

std::vector<GridBlock> gridBlocks(const AppModel& model, CalendarDate day) {
    std::vector<GridEvent> events = model.gridEvents(day);
    std::vector<GridBlock> blocks;
    blocks.reserve(events.size());
    for (GridEvent& event : events)
        blocks.push_back(eventBlock(std::move(event)));
    for (const Slot& slot : model.slotsOn(day))
        if (!slot.isWholeDay)
            blocks.push_back(appointmentBlock(model, slot, day));
    for (const DoneSlot& slot : model.doneSlots(day))
        if (slot.start)
            blocks.push_back(doneBlock(model, slot));
    return blocks;
}

} // namespace norvalle
