/*
 * Turns reported completions into a state of their own that holds only what they add, ready to be
 * merged over the user's. A completion that converts to a tombstone is entered under its
 * occurrence and event keys. Another becomes an occurrence and, when the given titles name its
 * thing, an event.
 */
#include "core/journal/ShareImport.hpp"

#include "core/bookings/BookingEventsImported.hpp"

namespace norvalle {

namespace Sharing {

std::map<std::string, std::string> thingTitles(const GlobalState& state) {
    std::map<std::string, std::string> titles;
    for (const auto& [id, record] : state.trackers) {
        titles.emplace(id, record.value.title);
    }
    return titles;
}

GlobalState imported(const std::vector<ShareCompletion>& completions,
                     const std::map<std::string, std::string>& titles,
                     const std::string& importedAt) {
    GlobalState state;
    for (const ShareCompletion& completion : completions) {
        ImportedCompletion one = ImportedCompletion::make(completion, importedAt);
        if (one.tombstone) {
            // No title is looked up on this path, so the event key is covered even for an unknown
            // thing.
            state.tombstones.insert_or_assign(Tombstone::key("occurrences", one.key),
                                              *one.tombstone);
            state.tombstones.insert_or_assign(Tombstone::key("events", one.key), *one.tombstone);
            continue;
        }
        state.occurrences.insert_or_assign(one.key, std::move(*one.record));
        const auto title = titles.find(completion.thingId);
        if (title != titles.end()) {
            BookingEvents::ImportedEvent event =
                BookingEvents::importedEvent(completion, title->second, importedAt);
            state.events.insert_or_assign(event.key, std::move(*event.record));
        }
    }
    return state;
}

} // namespace Sharing

} // namespace norvalle
