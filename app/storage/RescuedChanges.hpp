#pragma once

// The changes the book could not take when a run ended: their lines as the book would
// hold them and the device entries (the calendar writes they ask for) that went with
// them, kept in a file of their own until the next start brings them into the book.

#include "app/storage/DeviceEntries.hpp"
#include "core/json/JSONValue.hpp"
#include "core/records/GlobalState.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace norvalle {

struct RescuedChanges {
    // The book they belong to, as its path.
    std::string book;
    // When they were kept, as an internet date-time in UTC with milliseconds.
    std::string writtenAt;
    // Line key ("trackers/t1") to the line's text; none where the line was removed.
    using Lines = std::map<std::string, std::optional<std::string>>;
    Lines lines;
    DeviceEntryChanges device;

    bool empty() const { return lines.empty() && device.empty(); }
    // Lays `later` over these: the later text of a key wins.
    void add(const RescuedChanges& later);
    bool operator==(const RescuedChanges&) const = default;
};

// Every line of `state` as rescued changes hold it.
RescuedChanges::Lines rescuedLines(const GlobalState& state);
// The lines of `state` under `keys`; a key the state holds no line of stands as removed.
RescuedChanges::Lines rescuedLines(const GlobalState& state, const std::set<std::string>& keys);

// The file's document; fromJSON throws JSONDecodingError on any other shape.
JSONValue toJSON(const RescuedChanges& changes);
RescuedChanges rescuedChangesFromJSON(const JSONValue& json);

} // namespace norvalle
