// The model's side of a commit that writes a few lines where the state stands: the
// thing index is kept through it instead of being built again from the whole state,
// the listing hears which things the lines touch, and the sync driver which lines the
// state wrote since a revision it saw.
#include "app/model/AppModel.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/LineKey.hpp"

namespace norvalle {
namespace {

// The thing, occurrence and anchor record ids that line keys name.
ListingTouch::Records thingRecordIds(const LineKeys& keys) {
    ListingTouch::Records ids;
    for (const std::string& key : keys) {
        const LineKeyNames names = lineKeyNames(key);
        if (!names.record)
            continue;
        const auto& [collection, id] = *names.record;
        if (collection == "trackers")
            ids.trackers.emplace(id);
        else if (collection == "occurrences")
            ids.occurrences.emplace(id);
        else if (collection == "anchors")
            ids.anchors.emplace(id);
    }
    return ids;
}

// Whether the keys name an own event's line or its tombstone's.
bool namesOwnEvents(const LineKeys& keys) {
    for (const std::string& key : keys) {
        const LineKeyNames names = lineKeyNames(key);
        if ((names.record && names.record->first == "events") ||
            (names.tombstone && names.tombstone->starts_with("events/")))
            return true;
    }
    return false;
}

} // namespace

void AppModel::editState(const LineKeys& changed, const std::function<void(GlobalState&)>& edit) {
    awaitStateReaders();
    const bool keepsIndex = thingIndex_ && thingIndexRevision_ == stateRevision_;
    const bool wasSettled = settled_.of(stateRevision_).value_or(false);
    const std::int64_t editedRevision = stateRevision_ + 1;
    const ListingTouch::Records ids = thingRecordIds(changed);
    ListingTouch touch;
    touch.note(state_, ids);
    ListingChange listing;
    listing.note(state_, touch);
    if (keepsIndex)
        thingIndex_->forget(state_, ids.occurrences, ids.anchors);
    else
        thingIndex_.reset();
    try {
        edit(state_);
    } catch (...) {
        // The index forgot lines that may now hold anything, and the driver hears of
        // them with the next revision's.
        thingIndex_.reset();
        settled_.forget();
        stateChanges_.noteEdit(editedRevision, changed);
        stateStore_->database.unsavedLines().noteChanged(changed);
        throw;
    }
    if (keepsIndex)
        thingIndex_->remember(state_, ids.occurrences, ids.anchors);
    touch.note(state_, ids);
    listing.note(state_, touch);
    // Before the after-set work, which may read the listing.
    listingCache_->noteEdit(stateRevision_ + 1, touch);
    stateChanges_.noteEdit(editedRevision, changed);
    stateStore_->database.unsavedLines().noteChanged(changed);
    didSetState(!changed.empty(), namesOwnEvents(changed), listing);
    if (keepsIndex)
        thingIndexRevision_ = stateRevision_;
    keepSettledVerdict(wasSettled, editedRevision, changed);
}

SyncDriver::LinesSince AppModel::linesSince(std::optional<std::int64_t> revision) {
    return stateChanges_.linesSince(state_, stateRevision_, revision);
}

} // namespace norvalle
