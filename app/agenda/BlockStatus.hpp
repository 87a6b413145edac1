#pragma once

#include "app/agenda/GridBlock.hpp"
#include "app/model/agenda/AgendaSlots.hpp"

#include <optional>
#include <string>

// What the time line of a thing's block says comes next, and what assistive
// technologies speak for a block.
namespace norvalle {

class AppModel;
class LocaleTexts;

struct StatusWords {
    // Drawn after the repeat symbol and a space.
    bool repeats = false;
    std::string text;
    bool operator==(const StatusWords&) const = default;
};

// An appointment's words: "block.booked" or "block.planned" for a thing that happens
// once (by its mode), the repeat symbol and when it comes back for one that comes
// back; none for a thing not listed or whose next time is not known.
std::optional<StatusWords> appointmentStatusWords(const AppModel& model, const LocaleTexts& texts,
                                                  const std::string& trackerId);

// A completion's words: "block.done" unless it is the thing's latest and the thing is
// listed; then "block.ended" for a thing that happens once, else the repeat symbol
// with when it comes back, the day of its booked appointment, or "block.moment".
StatusWords completionStatusWords(const AppModel& model, const LocaleTexts& texts,
                                  const DoneSlot& slot);

// The block's title, "rhythm.once" when it happens once, and its start time; then
// "event.cancelled" for an event called off.
std::string eventSpokenLabel(const LocaleTexts& texts, const GridBlock& block);

// The block's title, "rhythm.once" when it happens once, and the thing's status; the
// event label when the thing is not listed.
std::string appointmentSpokenLabel(const AppModel& model, const LocaleTexts& texts,
                                   const GridBlock& block);

} // namespace norvalle
