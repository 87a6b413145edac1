/*
 * Applies edits to the maps of the state and keeps the tombstones in step with them. The edits
 * hand their stamp texts down to a few templates: write and writeWhenDifferent store a record and
 * lift its tombstone, while removeStored and removeAllOf erase records and leave tombstones.
 * Deleting a tracker, contact or group cascades through the same helpers, so every tombstone of
 * one deletion carries the same stamp. Changing a calendar uid is the exception: it stores the
 * record directly and bypasses the tombstones.
 */
#include "core/records/RecordEdits.hpp"

#include <set>

namespace norvalle {
namespace {

// Holds references, not copies, so a Stamp is valid only while the caller's two strings live. Here
// none outlives the call that builds it.
struct Stamp {
    const std::string& at;
    const std::string& by;
};

std::string path(std::string_view collection, std::string_view key) {
    return std::string(collection) + "/" + std::string(key);
}

// The put carries over the unknown members of a record already under the key. Erasing the
// tombstone as well keeps one path from being both stored and deleted; when there is none, the
// erase does nothing.
template <class T>
void write(GlobalState& state, StampedMap<T>& records, std::string_view collection,
           const std::string& key, T value, Stamp stamp) {
    Stamped<T>::put(records, key, std::move(value), stamp.at, stamp.by);
    state.tombstones.erase(path(collection, key));
}

// An equal value leaves the record's stamp and the tombstones as they are, so saving the same
// value twice keeps the stamp of the first save.
template <class T>
void writeWhenDifferent(GlobalState& state, StampedMap<T>& records, std::string_view collection,
                        const std::string& key, const T& value, Stamp stamp) {
    auto stored = records.find(key);
    if (stored == records.end() || !(stored->second.value == value))
        write(state, records, collection, key, value, stamp);
}

// A tombstone already at the path is replaced, so the stamp of the latest deletion stands. Event
// e1 is filed under "events/e1".
void tombstone(GlobalState& state, std::string_view collection, const std::string& key,
               Stamp stamp) {
    state.tombstones.insert_or_assign(path(collection, key), Tombstone{stamp.at, stamp.by});
}

// Removes a stored record and tombstones it; nothing when none is stored.
template <class T>
void removeStored(GlobalState& state, StampedMap<T>& records, std::string_view collection,
                  const std::string& key, Stamp stamp) {
    // The erase returns 0 or 1 for a map, so a key that is not stored leaves no tombstone.
    if (records.erase(key) > 0)
        tombstone(state, collection, key, stamp);
}

// The predicate sees only the record's value. Matching keys are gathered as copies, because
// erasing a record also destroys the key string held in the map.
template <class T, class Belongs>
void removeAllOf(GlobalState& state, StampedMap<T>& records, std::string_view collection,
                 Belongs belongs, Stamp stamp) {
    std::vector<std::string> keys; // collected first: removing disturbs the walk
    for (const auto& [key, record] : records)
        if (belongs(record.value))
            keys.push_back(key);
    for (const auto& key : keys)
        removeStored(state, records, collection, key, stamp);
}

// Unlike removeStored, this writes the tracker's tombstone even when no such tracker is stored.
// Occurrences and anchors are matched by the trackerId in their own values, so they are still
// found once the tracker is gone.
void deleteTrackerStamped(GlobalState& state, const std::string& trackerId, Stamp stamp) {
    state.trackers.erase(trackerId);
    tombstone(state, "trackers", trackerId, stamp);
    auto ofTracker = [&](const auto& value) { return value.trackerId == trackerId; };
    removeAllOf(state, state.occurrences, "occurrences", ofTracker, stamp);
    removeAllOf(state, state.anchors, "anchors", ofTracker, stamp);
}

// The ids are gathered before any deletion because deleteTrackerStamped erases from the map being
// walked, which would invalidate the loop's iterator.
void deleteTrackersWhere(GlobalState& state, const auto& belongs, Stamp stamp) {
    std::vector<std::string> ids;
    for (const auto& [id, record] : state.trackers)
        if (belongs(record.value))
            ids.push_back(id);
    for (const auto& id : ids)
        deleteTrackerStamped(state, id, stamp);
}

} // namespace

void putEvent(GlobalState& state, const Event& event, const std::string& updatedAt,
              const std::string& updatedBy) {
    writeWhenDifferent(state, state.events, "events", event.id, event, {updatedAt, updatedBy});
}

void putContact(GlobalState& state, const Contact& contact, const std::string& updatedAt,
                const std::string& updatedBy) {
    writeWhenDifferent(state, state.contacts, "contacts", contact.id, contact,
                       {updatedAt, updatedBy});
}

void putGroup(GlobalState& state, const ContactGroup& group, const std::string& updatedAt,
              const std::string& updatedBy) {
    writeWhenDifferent(state, state.groups, "groups", group.id, group, {updatedAt, updatedBy});
}

void deleteEvent(GlobalState& state, const std::string& eventId, const std::string& updatedAt,
                 const std::string& updatedBy) {
    removeStored(state, state.events, "events", eventId, {updatedAt, updatedBy});
}

void setGroupMember(GlobalState& state, bool isMember, const std::string& groupId,
                    const std::string& contactId, const std::string& updatedAt,
                    const std::string& updatedBy) {
    // Only the presence of this key is checked: adding a stored member keeps its old stamp, and
    // removing one that is not stored changes nothing.
    auto key = GroupMember::key(groupId, contactId);
    if (!isMember)
        removeStored(state, state.groupMembers, "groupMembers", key, {updatedAt, updatedBy});
    else if (!state.groupMembers.contains(key))
        write(state, state.groupMembers, "groupMembers", key, GroupMember{groupId, contactId},
              {updatedAt, updatedBy});
}

void setSetting(GlobalState& state, const std::string& key, const std::optional<std::string>& value,
                const std::string& updatedAt, const std::string& updatedBy) {
    if (value)
        writeWhenDifferent(state, state.settings, "settings", key, *value, {updatedAt, updatedBy});
    else
        removeStored(state, state.settings, "settings", key, {updatedAt, updatedBy});
}

void setAnchor(GlobalState& state, const std::string& trackerId, const std::string& key,
               const std::optional<CalendarDate>& date, const std::string& updatedAt,
               const std::string& updatedBy) {
    // Tracker t1 with key k is stored under "t1.k". The date goes through write, not
    // writeWhenDifferent, which is what renews the stamp of an unchanged date.
    auto recordKey = trackerId + "." + key;
    if (date)
        write(state, state.anchors, "anchors", recordKey, AnchorRecord{trackerId, key, *date},
              {updatedAt, updatedBy});
    else
        removeStored(state, state.anchors, "anchors", recordKey, {updatedAt, updatedBy});
}

void setOccurrenceCalendarUid(GlobalState& state, const std::string& occurrenceId,
                              const std::optional<std::string>& uid, const std::string& updatedAt,
                              const std::string& updatedBy) {
    auto stored = state.occurrences.find(occurrenceId);
    // An unknown occurrence is ignored, not created. The comparison is between optionals, so
    // clearing a uid that is already absent also keeps the stamp.
    if (stored == state.occurrences.end() ||
        stored->second.value.occurrence.calendarEventUid == uid)
        return;
    // Works on a copy, so the other fields of the record are stored again unchanged with the new
    // uid.
    auto record = stored->second.value;
    record.occurrence.calendarEventUid = uid;
    Stamped<OccurrenceRecord>::put(state.occurrences, occurrenceId, std::move(record), updatedAt,
                                   updatedBy);
}

// With a, b and c stored for the tracker and a list of b unchanged, c changed and d new, a is
// deleted with a tombstone, b keeps its stamp, and c and d are written. An empty list deletes all
// of the tracker's occurrences.
void setOccurrences(GlobalState& state, const std::string& trackerId,
                    const std::vector<Occurrence>& occurrences, const std::string& updatedAt,
                    const std::string& updatedBy) {
    Stamp stamp{updatedAt, updatedBy};
    std::set<std::string> listed;
    for (const auto& occurrence : occurrences)
        listed.insert(occurrence.id);
    removeAllOf(
        state, state.occurrences, "occurrences",
        [&](const OccurrenceRecord& record) {
            return record.trackerId == trackerId && !listed.contains(record.occurrence.id);
        },
        stamp);
    for (const auto& occurrence : occurrences) {
        // Looked up afresh for each entry, so when an id is listed twice with different content
        // the later entry wins.
        auto stored = state.occurrences.find(occurrence.id);
        if (stored == state.occurrences.end() || !(stored->second.value.occurrence == occurrence))
            write(state, state.occurrences, "occurrences", occurrence.id,
                  OccurrenceRecord{trackerId, occurrence}, stamp);
    }
}

void deleteTracker(GlobalState& state, const std::string& trackerId, const std::string& updatedAt,
                   const std::string& updatedBy) {
    deleteTrackerStamped(state, trackerId, {updatedAt, updatedBy});
}

// Trackers and memberships are removed even when the contact itself is not stored; in that case
// the contact gets no tombstone.
void deleteContact(GlobalState& state, const std::string& contactId, const std::string& updatedAt,
                   const std::string& updatedBy) {
    Stamp stamp{updatedAt, updatedBy};
    deleteTrackersWhere(
        state, [&](const Tracker& tracker) { return tracker.contactId == contactId; }, stamp);
    removeAllOf(
        state, state.groupMembers, "groupMembers",
        [&](const GroupMember& member) { return member.contactId == contactId; }, stamp);
    removeStored(state, state.contacts, "contacts", contactId, stamp);
}

void deleteGroup(GlobalState& state, const std::string& groupId, const std::string& updatedAt,
                 const std::string& updatedBy) {
    Stamp stamp{updatedAt, updatedBy};
    deleteTrackersWhere(
        state, [&](const Tracker& tracker) { return tracker.groupId == groupId; }, stamp);
    removeAllOf(
        state, state.groupMembers, "groupMembers",
        [&](const GroupMember& member) { return member.groupId == groupId; }, stamp);
    // Erase and tombstone are called separately because removeStored would write no tombstone for
    // a group that is not in the map.
    state.groups.erase(groupId);
    tombstone(state, "groups", groupId, stamp);
}

} // namespace norvalle
