/*
 * Turns a completion reported through a shared thing into an own event to store or to delete, and
 * converts the outcome to and from JSON. ImportedCompletion settles the key, the stamp and the
 * tombstone, and the event is built around them.
 */
#include "core/bookings/BookingEventsImported.hpp"

#include "core/json/JSONCodec.hpp"

namespace norvalle::BookingEvents {

ImportedEvent importedEvent(const ShareCompletion& completion, const std::string& title,
                            const std::string& importedAt) {
    ImportedCompletion made = ImportedCompletion::make(completion, importedAt);
    ImportedEvent imported{made.key, std::nullopt, made.tombstone};
    // Without a record there is no event to build, and only the key and any tombstone are handed
    // on.
    if (made.record) {
        Event event;
        event.id = made.key;
        event.title = title;
        event.allDay = true;
        event.startDate = completion.day;
        event.endDate = completion.day;
        // The stamp comes from the made record, not from the completion, so event and occurrence
        // carry the same time.
        imported.record =
            Stamped<Event>(std::move(event), made.record->updatedAt, Sharing::importDevice);
    }
    return imported;
}

JSONValue toJSON(const ImportedEvent& imported) {
    JSONValue object = JSONValue::object();
    setMember(object, "key", imported.key);
    setOptionalMember(object, "record", imported.record);
    setOptionalMember(object, "tombstone", imported.tombstone);
    return object;
}

ImportedEvent fromJSON(const JSONValue& json, std::type_identity<ImportedEvent>) {
    return ImportedEvent{requiredMember<std::string>(json, "key"),
                         optionalMember<Stamped<Event>>(json, "record"),
                         optionalMember<Tombstone>(json, "tombstone")};
}

} // namespace norvalle::BookingEvents
