#pragma once

// The stored form of the calendar copy queue: one device entry of the book per own event,
// and the form an older version kept in the user defaults under "agenda.pendingCopies".

#include "app/storage/DeviceEntries.hpp"
#include "app/storage/UserDefaults.hpp"

#include <map>
#include <string>

namespace norvalle {

// One own event waiting for its copy: the calendar to write it into, and the UID the copy
// takes, chosen as it is queued so that a copy written again after a stop replaces the
// file written before rather than adding a second one.
struct QueuedCopy {
    std::string calendarId;
    std::string uid;

    bool operator==(const QueuedCopy&) const = default;
};

namespace StoredCopyQueue {

extern const std::string key;

// The device entry of one own event's copy, and its text: {"calendarId","uid"}.
std::string entryKey(const std::string& eventId);
std::string encode(const QueuedCopy& entry);
// The book's entries of the queue; one that does not read is named on a diagnostic line
// and left in the book as it is.
std::map<std::string, QueuedCopy> readEntries(const DeviceEntries& entries);

// The entries an older version stored in the defaults. An entry stored by an older version, the
// calendar alone, gets a UID, stored at once so that every start writes its copy under the same
// one. A member that does not read (or a stored value that is no object) is moved whole under
// "agenda.pendingCopies.setAside" with one diagnostic line, so that it is said once and
// the others are written.
std::map<std::string, QueuedCopy> read(UserDefaults& defaults);

// Stores the entries; removes the key when there are none.
void write(UserDefaults& defaults, const std::map<std::string, QueuedCopy>& entries);
// Removes the entries from the defaults, once the book holds them.
void forget(UserDefaults& defaults);

} // namespace StoredCopyQueue
} // namespace norvalle
