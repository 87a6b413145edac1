#pragma once

#include "core/json/JSONValue.hpp"
#include "core/records/Event.hpp"
#include "core/records/ShareCompletion.hpp"
#include "core/records/Stamped.hpp"
#include "core/records/Tombstone.hpp"

#include <optional>
#include <string>
#include <type_traits>

namespace norvalle::BookingEvents {

// One own event to import from a completion reported through a shared thing: the
// record to store, or the deletion of a cancelled completion's event.
struct ImportedEvent {
    std::string key; // the own event's identifier
    std::optional<Stamped<Event>> record;
    std::optional<Tombstone> tombstone;

    bool operator==(const ImportedEvent&) const = default;
};

// A whole-day own event on the completion's day titled `title`, or the tombstone of a
// cancelled completion, written by the share device under the identifier that the
// completion's imported occurrence takes. The recipient's stamps are checked as for
// that occurrence: one that does not read, or lies after `importedAt`, is dated
// `importedAt`.
ImportedEvent importedEvent(const ShareCompletion& completion, const std::string& title,
                            const std::string& importedAt);

// "key" is required; "record" and "tombstone" are left out when absent.
JSONValue toJSON(const ImportedEvent& imported);
ImportedEvent fromJSON(const JSONValue& json, std::type_identity<ImportedEvent>);

} // namespace norvalle::BookingEvents
