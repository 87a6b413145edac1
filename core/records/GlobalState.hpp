#pragma once

#include "core/calendar/Occurrence.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/records/AnchorRecord.hpp"
#include "core/records/Category.hpp"
#include "core/records/Contact.hpp"
#include "core/records/ContactGroup.hpp"
#include "core/records/Event.hpp"
#include "core/records/GroupMember.hpp"
#include "core/records/OccurrenceRecord.hpp"
#include "core/records/OpaqueRecord.hpp"
#include "core/records/ReaderProfile.hpp"
#include "core/records/Stamped.hpp"
#include "core/records/Tombstone.hpp"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace norvalle {

using TombstoneMap = std::map<std::string, Tombstone>;
// Collection name to record id to record.
using OpaqueCollections = std::map<std::string, std::map<std::string, OpaqueRecord>>;

// The whole synchronised book of one user: every record of the nine known
// collections with its stamp, the tombstones of deleted records, and what this
// version cannot read but must keep.
struct GlobalState {
    StampedMap<Contact> contacts;
    StampedMap<ContactGroup> groups;
    StampedMap<GroupMember> groupMembers;
    StampedMap<Category> categories;
    StampedMap<Tracker> trackers;
    StampedMap<OccurrenceRecord> occurrences;
    StampedMap<AnchorRecord> anchors;
    StampedMap<Event> events;
    StampedMap<std::string> settings;
    TombstoneMap tombstones;
    // Records of known collections that do not read as their type, and records of
    // collections this version does not know; filled only by reading.
    OpaqueCollections opaque;
    // Top-level members of a newer writer that are not objects, kept as read so
    // that they are written back.
    std::map<std::string, JSONValue> otherMembers;

    static constexpr std::array<std::string_view, 9> collectionNames{
        "contacts",    "groups",  "groupMembers", "categories", "trackers",
        "occurrences", "anchors", "events",       "settings"};

    // No record, tombstone or opaque record.
    bool isEmpty() const;
    ReaderProfile readerProfile() const;

    bool operator==(const GlobalState&) const = default;
};

// Calls visit(name, map) for each known collection of `state`, in the order of
// collectionNames; `State` may be const or not.
template <class State, class Visit> void forEachCollection(State& state, Visit&& visit) {
    visit(std::string_view("contacts"), state.contacts);
    visit(std::string_view("groups"), state.groups);
    visit(std::string_view("groupMembers"), state.groupMembers);
    visit(std::string_view("categories"), state.categories);
    visit(std::string_view("trackers"), state.trackers);
    visit(std::string_view("occurrences"), state.occurrences);
    visit(std::string_view("anchors"), state.anchors);
    visit(std::string_view("events"), state.events);
    visit(std::string_view("settings"), state.settings);
}

// Reading keeps unknown members, unreadable records of known collections (when they
// carry string stamps) and unknown collections; it fails only on a malformed
// container. Records dropped for lacking string stamps are reported on a diagnostic
// line.
GlobalState fromJSON(const JSONValue& json, std::type_identity<GlobalState>);
// The same, moving the records' parts out of json and freeing each record's JSON once
// it is read.
GlobalState fromJSON(JSONValue&& json, std::type_identity<GlobalState>);
JSONValue toJSON(const GlobalState& state);

} // namespace norvalle
