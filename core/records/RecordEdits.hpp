#pragma once

#include "core/records/GlobalState.hpp"

#include <optional>
#include <string>
#include <vector>

// The edits the application makes to the state. Each stamps what it writes with
// `updatedAt` and `updatedBy`; each deletion leaves the tombstone {updatedAt, updatedBy}
// under the record's sync path (collection, "/", key), and each write removes it.
// None fails.
namespace norvalle {

// Writes only when the stored value is absent or differs.
void putEvent(GlobalState& state, const Event& event, const std::string& updatedAt,
              const std::string& updatedBy);
void putContact(GlobalState& state, const Contact& contact, const std::string& updatedAt,
                const std::string& updatedBy);
void putGroup(GlobalState& state, const ContactGroup& group, const std::string& updatedAt,
              const std::string& updatedBy);
// Deletes only a stored event.
void deleteEvent(GlobalState& state, const std::string& eventId, const std::string& updatedAt,
                 const std::string& updatedBy);

// Adds the membership "group.contact" when it is not stored, or removes a stored one.
void setGroupMember(GlobalState& state, bool isMember, const std::string& groupId,
                    const std::string& contactId, const std::string& updatedAt,
                    const std::string& updatedBy);
// Sets a differing value, or clears a stored one when `value` is none.
void setSetting(GlobalState& state, const std::string& key, const std::optional<std::string>& value,
                const std::string& updatedAt, const std::string& updatedBy);
// Setting always stamps anew (also the same date); clearing removes a stored anchor.
void setAnchor(GlobalState& state, const std::string& trackerId, const std::string& key,
               const std::optional<CalendarDate>& date, const std::string& updatedAt,
               const std::string& updatedBy);
// Changes a stored occurrence's calendar event uid; tombstones are not touched.
void setOccurrenceCalendarUid(GlobalState& state, const std::string& occurrenceId,
                              const std::optional<std::string>& uid, const std::string& updatedAt,
                              const std::string& updatedBy);
// Makes the thing's stored occurrences those of the list: the others are deleted,
// new or changed ones written, equal ones left with their stamps.
void setOccurrences(GlobalState& state, const std::string& trackerId,
                    const std::vector<Occurrence>& occurrences, const std::string& updatedAt,
                    const std::string& updatedBy);

// Deletes the thing with its occurrences and anchors; its tombstone is always written.
void deleteTracker(GlobalState& state, const std::string& trackerId, const std::string& updatedAt,
                   const std::string& updatedBy);
// Deletes the contact, its things and its memberships.
void deleteContact(GlobalState& state, const std::string& contactId, const std::string& updatedAt,
                   const std::string& updatedBy);
// Deletes the group, its things and its memberships; the tombstone is always written,
// as it alone hides a built-in group.
void deleteGroup(GlobalState& state, const std::string& groupId, const std::string& updatedAt,
                 const std::string& updatedBy);

} // namespace norvalle
