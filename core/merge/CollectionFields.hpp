#pragma once

#include "core/calendar/TrackerJSON.hpp"
#include "core/records/GlobalState.hpp"

#include <string_view>

namespace norvalle::Merge {

// Calls visit(name, field) for each known collection, in the fixed order of the
// collections, with a pointer to the collection's field of GlobalState.
template <class Visit> void forEachCollectionField(Visit&& visit) {
    visit(std::string_view("contacts"), &GlobalState::contacts);
    visit(std::string_view("groups"), &GlobalState::groups);
    visit(std::string_view("groupMembers"), &GlobalState::groupMembers);
    visit(std::string_view("categories"), &GlobalState::categories);
    visit(std::string_view("trackers"), &GlobalState::trackers);
    visit(std::string_view("occurrences"), &GlobalState::occurrences);
    visit(std::string_view("anchors"), &GlobalState::anchors);
    visit(std::string_view("events"), &GlobalState::events);
    visit(std::string_view("settings"), &GlobalState::settings);
}

bool isKnownCollection(std::string_view name);

} // namespace norvalle::Merge
