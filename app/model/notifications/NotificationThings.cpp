// The planner's things from the cached listing.
#include "app/model/notifications/NotificationThings.hpp"

#include "app/model/operations/PeopleLists.hpp"
#include "core/text/UnicodeText.hpp"

#include <string_view>
#include <unordered_set>

namespace norvalle {
namespace {

struct CanonicalHash {
    std::size_t operator()(const std::string& text) const { return text::canonicalHash(text); }
};
struct CanonicalEqual {
    bool operator()(const std::string& a, const std::string& b) const {
        return text::canonicallyEqual(a, b);
    }
};
// Thing ids, matched as the state's occurrences are matched to their things.
using ThingIds = std::unordered_set<std::string, CanonicalHash, CanonicalEqual>;

// The things owning an occurrence whose presumed completion was announced: one pass
// over the occurrences, and none while nothing was announced.
ThingIds thingsWithAnnouncements(const GlobalState& state,
                                 const std::set<std::string>& announcedDone) {
    ThingIds things;
    if (announcedDone.empty())
        return things;
    for (const auto& [key, record] : state.occurrences)
        if (announcedDone.contains(record.value.occurrence.id))
            things.insert(record.value.trackerId);
    return things;
}

} // namespace

std::vector<NotificationPlanner::Thing>
notificationThings(const Listing& listing, const GlobalState& state,
                   const std::set<std::string>& announcedDone, const OccurrencesOf& occurrences) {
    const ThingIds announced = thingsWithAnnouncements(state, announcedDone);
    const std::vector<Occurrence> none;
    std::vector<NotificationPlanner::Thing> things;
    things.reserve(listing.entries.size());
    for (const Entry& entry : listing.entries) {
        // Without them the reading has no announced occurrence and no waiting to date.
        const bool readsOccurrences =
            entry.cycle().status == Status::needsInput || announced.contains(entry.tracker().id);
        things.push_back(NotificationPlanner::Thing::make(
            entry.tracker(), entry.cycle(),
            readsOccurrences ? occurrences(entry.tracker().id) : none, announcedDone));
    }
    return things;
}

std::vector<NotificationPlanner::Profile> notificationProfiles(const GlobalState& state) {
    std::vector<NotificationPlanner::Profile> profiles;
    std::unordered_set<std::string_view> ids;
    bool sharedIds = false;
    for (const auto& [key, record] : state.contacts) {
        const Contact& contact = record.value;
        if (!contact.notifyMode)
            continue;
        sharedIds = sharedIds || !ids.insert(contact.id).second;
        profiles.push_back({contact.id, *contact.notifyMode});
    }
    if (!sharedIds)
        return profiles;
    profiles.clear();
    for (const Contact& contact : PeopleLists::contacts(state))
        if (contact.notifyMode)
            profiles.push_back({contact.id, *contact.notifyMode});
    return profiles;
}

} // namespace norvalle
