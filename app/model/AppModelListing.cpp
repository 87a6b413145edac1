// The model's listing: its cache key, the entries by id, the things that follow a news
// suggestion, and the passing watch's revision.
#include "app/model/AppModel.hpp"
#include "app/model/state/ThingOrder.hpp"
#include "core/planners/NewsRules.hpp"

namespace norvalle {

std::shared_ptr<const Listing> AppModel::listing() const {
    const CalendarDate day = today();
    return listingCache_->read({stateRevision_, day, passingRevision_}, [this, day] {
        const auto moment = std::chrono::floor<std::chrono::seconds>(services_.clock.wallNow());
        // Zone offsets are whole minutes, so the wall clock's second is the UTC one.
        const auto second = moment.time_since_epoch().count() % 60;
        // The key's day, even when midnight passed since it was read.
        return ListingCache::Source{state_, thingIndex(), LocalDateTime{day, now().minutes},
                                    static_cast<int>(second < 0 ? second + 60 : second)};
    });
}

std::vector<Entry> AppModel::entries(const std::vector<std::string>& trackerIds) const {
    const std::shared_ptr<const Listing> current = listing();
    std::vector<Entry> found;
    for (const std::string& id : trackerIds) {
        if (const Entry* entry = current->entry(id))
            found.push_back(*entry);
    }
    return found;
}

std::vector<Entry> AppModel::entriesTracking(const std::optional<std::string>& suggestion) const {
    if (!suggestion)
        return {};
    // Only the things made from the suggestion can follow it; the rule orders them.
    std::vector<Tracker> candidates;
    for (const auto& [key, record] : state_.trackers) {
        if (record.value.entryId == suggestion)
            candidates.push_back(record.value);
    }
    sortTrackersById(candidates);
    std::vector<std::string> ids;
    for (const Tracker& tracker : NewsRules::trackingThings(suggestion, candidates))
        ids.push_back(tracker.id);
    return entries(ids);
}

std::optional<std::string> AppModel::newsReadSetting() const {
    const auto found = state_.settings.find(std::string(NewsRules::readKey));
    if (found == state_.settings.end())
        return std::nullopt;
    return found->second.value;
}

void AppModel::notePassing() {
    ++passingRevision_;
    emit passingRevisionChanged();
    emit listingChanged(ListingChange::ofEveryThing());
}

void AppModel::notePassingAfterClockMove() {
    listingCache_->stopPassingWatch();
    notePassing();
}

} // namespace norvalle
