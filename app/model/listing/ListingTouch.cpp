// The things an edit touches, as the listing reads them.
#include "app/model/listing/ListingTouch.hpp"

#include "core/text/UnicodeText.hpp"

namespace norvalle {

// Gathers by set union what edits touch. Thing record keys go in without a look at the state, so a
// removed or new record counts too, while occurrences and anchors are looked up for the thing they
// belong to. Ids are stored and asked for through the same composed form; otherwise two equivalent
// spellings of one id would miss each other.
void ListingTouch::note(const GlobalState& state, const Records& records) {
    trackerKeys.insert(records.trackers.begin(), records.trackers.end());
    for (const std::string& id : records.occurrences) {
        if (const auto found = state.occurrences.find(id); found != state.occurrences.end())
            thingIds.insert(thingKey(found->second.value.trackerId));
    }
    for (const std::string& id : records.anchors) {
        if (const auto found = state.anchors.find(id); found != state.anchors.end())
            thingIds.insert(thingKey(found->second.value.trackerId));
    }
}

void ListingTouch::merge(const ListingTouch& other) {
    trackerKeys.insert(other.trackerKeys.begin(), other.trackerKeys.end());
    thingIds.insert(other.thingIds.begin(), other.thingIds.end());
}

bool ListingTouch::touchesThing(std::string_view trackerId) const {
    // The emptiness test spares composing the id when nothing could match.
    return !thingIds.empty() && thingIds.contains(thingKey(trackerId));
}

std::string ListingTouch::thingKey(std::string_view trackerId) {
    // Ids are almost always ASCII, which is its own composed form.
    return text::isAscii(trackerId) ? std::string(trackerId) : text::composed(trackerId);
}

} // namespace norvalle
