#pragma once

// What this device alone keeps in the book beside the state, never synced: text values
// under keys of the program's own choosing. The calendar writes that wait and the links
// of the calendar copies live there, so that a change and what it asks of the calendars
// are written in one transaction.

#include <map>
#include <optional>
#include <string>

namespace norvalle {

using DeviceEntries = std::map<std::string, std::string>;
// Entries to set, or to remove where the text is none.
using DeviceEntryChanges = std::map<std::string, std::optional<std::string>>;

// Lays `later` over `earlier`: the later change of a key wins.
inline void mergeDeviceEntryChanges(DeviceEntryChanges& earlier, DeviceEntryChanges later) {
    for (auto& [key, text] : later)
        earlier.insert_or_assign(key, std::move(text));
}

// Applies the changes to the entries.
inline void applyDeviceEntryChanges(DeviceEntries& entries, const DeviceEntryChanges& changes) {
    for (const auto& [key, text] : changes) {
        if (text)
            entries.insert_or_assign(key, *text);
        else
            entries.erase(key);
    }
}

} // namespace norvalle
