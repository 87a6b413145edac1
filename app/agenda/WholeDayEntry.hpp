#pragma once

#include "app/model/agenda/AgendaSlots.hpp"
#include "app/services/AgendaEvent.hpp"
#include "core/agenda/WholeDayPlacement.hpp"

#include <variant>

// One item of the week grid's whole-day rows and where it is placed over the days.
namespace norvalle {

struct WholeDayEntry {
    // A whole-day calendar event, a thing planned for the whole day, or a completion
    // without a time.
    using Item = std::variant<AgendaEvent, Slot, DoneSlot>;

    Item item;
    WholeDayPlacement placement;

    const std::string& id() const { return placement.id; }
    bool operator==(const WholeDayEntry&) const = default;
};

} // namespace norvalle
