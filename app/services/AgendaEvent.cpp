// The equality of agenda events.
#include "app/services/AgendaEvent.hpp"

#include "core/text/TextEquality.hpp"

#include <tuple>

namespace norvalle {
namespace {

// Every field, in declaration order: a field added to the event and not here stops the
// build at the binding.
auto fields(const AgendaEvent& event) {
    const auto& [id, title, day, start, end, isAllDay, calendarColor, eventIdentifier, externalId,
                 occurrenceStart, occurrenceEnd, location, calendarId, isEditable, isRecurring,
                 isInDamagedFile, status] = event;
    return std::tie(id, title, day, start, end, isAllDay, calendarColor, eventIdentifier,
                    externalId, occurrenceStart, occurrenceEnd, location, calendarId, isEditable,
                    isRecurring, isInDamagedFile, status);
}

} // namespace

bool AgendaEvent::operator==(const AgendaEvent& other) const {
    return text::sameFields(fields(*this), fields(other));
}

bool AgendaEvent::isIdenticalTo(const AgendaEvent& other) const {
    return fields(*this) == fields(other);
}

} // namespace norvalle
