/*
 * Builds the event sheet's identity string from whichever alternative its variant holds.
 */
#include "app/model/operations/EventSheetId.hpp"

namespace norvalle {

std::string eventSheetId(const EventSheet& sheet) {
    if (const auto* edit = std::get_if<EventSheet::Edit>(&sheet.value))
        return "edit-" + edit->event.id;
    // std::get throws if the sheet holds neither alternative, so a third one needs its own branch.
    const auto& made = std::get<EventSheet::New>(sheet.value);
    return "new-" + made.day.description() + "-" + std::to_string(made.time.minutes) + "-" +
           std::to_string(made.minutes);
}

} // namespace norvalle
