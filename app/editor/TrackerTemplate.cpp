/*
 * Fills a template from a catalogue entry, using its id twice.
 */
#include "app/editor/TrackerTemplate.hpp"

namespace norvalle {

TrackerTemplate TrackerTemplate::fromEntry(const CatalogEntry& entry) {
    return {entry.id, entry.id, entry.title, entry.category, entry.rule, entry.note, entry.image};
}

} // namespace norvalle
