/*
 * Turns the line keys of changes into the titles a user would know them by, looked up in the state
 * given. Each key is split into a table and an id, and the table decides which records are
 * searched; an occurrence or anchor leads on to the title of its tracker. A key that yields no
 * title is counted instead of named.
 */
#include "app/model/state/UnwrittenNames.hpp"

#include "app/storage/BookFile.hpp"
#include "core/records/GlobalState.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Null when the id has no record. Otherwise the pointer leads into the map itself, so it holds
// only while the state stays unchanged.
template <class Map> const auto* recordOf(const Map& map, const std::string& id) {
    auto found = map.find(id);
    return found == map.end() ? nullptr : &found->second.value;
}

std::optional<std::string> thingTitle(const GlobalState& state, const std::string& trackerId) {
    if (const auto* tracker = recordOf(state.trackers, trackerId))
        return tracker->title;
    return std::nullopt;
}

std::optional<std::string> titleOfLine(const GlobalState& state, std::string_view table,
                                       const std::string& id) {
    if (table == "trackers")
        return thingTitle(state, id);
    if (table == "occurrences") {
        if (const auto* occurrence = recordOf(state.occurrences, id))
            return thingTitle(state, occurrence->trackerId);
    } else if (table == "anchors") {
        if (const auto* anchor = recordOf(state.anchors, id))
            return thingTitle(state, anchor->trackerId);
    } else if (table == "events") {
        if (const auto* event = recordOf(state.events, id))
            return event->title;
    } else if (table == "contacts") {
        // Without a last name the first name stands alone, with no trailing space.
        if (const auto* contact = recordOf(state.contacts, id))
            return contact->lastName ? contact->firstName + " " + *contact->lastName
                                     : contact->firstName;
    }
    return std::nullopt;
}

bool isThingLine(std::string_view table) {
    return table == "trackers" || table == "occurrences" || table == "anchors";
}

} // namespace

UnwrittenNames unwrittenNames(const GlobalState& state, const std::set<std::string>& keys) {
    UnwrittenNames names;
    std::vector<std::string> things, others;
    for (const std::string& key : keys) {
        auto [table, id] = splitLineKey(key);
        auto title = titleOfLine(state, table, std::string(id));
        // An empty title is counted like a missing record, so no blank entry reaches the list.
        if (!title || title->empty()) {
            ++names.others;
            continue;
        }
        auto& list = isThingLine(table) ? things : others;
        // Three occurrences of one tracker give its title once; the repeats are not added to
        // `others` either.
        if (std::find(list.begin(), list.end(), *title) == list.end())
            list.push_back(std::move(*title));
    }
    names.titles = std::move(things);
    // A title already listed for a thing is not repeated: things "Tax" with others "Tax" and "Ann"
    // give "Tax", "Ann".
    for (auto& title : others) {
        if (std::find(names.titles.begin(), names.titles.end(), title) == names.titles.end())
            names.titles.push_back(std::move(title));
    }
    return names;
}

} // namespace norvalle
