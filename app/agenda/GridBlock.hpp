#pragma once

#include "app/clock/WallTime.hpp"
#include "app/model/agenda/AgendaSlots.hpp"
#include "app/services/AgendaEvent.hpp"
#include "core/base/SharedValueEquality.hpp"

#include <memory>
#include <optional>
#include <string>
#include <variant>

// One timed block of a day column of the week grid: a calendar event, a planned or
// booked appointment of a thing, or a completion at a known time.
namespace norvalle {

struct GridBlock {
    // A planned or booked appointment of a thing.
    struct Appointment {
        std::string trackerId;
        std::string category;
        bool operator==(const Appointment&) const = default;
    };
    // A calendar event.
    struct Agenda {
        bool operator==(const Agenda&) const = default;
    };
    // Compared by case and payload; a done slot by all its fields.
    using Kind = std::variant<Appointment, DoneSlot, Agenda>;

    // The event's id, "appointment-" and the thing's id, or "done-" and the occurrence's.
    std::string id;
    std::string title;
    WallTime start;
    WallTime end;
    Kind kind = Agenda{};
    // The calendar's colour text of the event behind the block.
    std::optional<std::string> color;
    // The calendar event shown or linked, shared with the day's events it was read from.
    std::shared_ptr<const AgendaEvent> source;
    // The thing happens only once.
    bool once = false;
    bool linksBoth = false;

    const Appointment* appointment() const { return std::get_if<Appointment>(&kind); }
    const DoneSlot* done() const { return std::get_if<DoneSlot>(&kind); }
    bool isEvent() const { return std::holds_alternative<Agenda>(kind); }

    bool operator==(const GridBlock& other) const {
        return id == other.id && title == other.title && start == other.start && end == other.end &&
               kind == other.kind && color == other.color &&
               sameSharedValue(source, other.source) && once == other.once &&
               linksBoth == other.linksBoth;
    }
};

} // namespace norvalle
