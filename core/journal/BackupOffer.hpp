#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// When to offer a user who keeps things only on this computer to back them up to an
// account, and what an answer does. Pure rules; the application keeps the memory.
namespace norvalle::BackupOffer {

struct Memory {
    bool answered = false; // settled for good: the offer never comes back
    std::int64_t declines = 0;
    std::optional<CalendarDate> declinedOn; // the day of the last counted decline

    bool operator==(const Memory&) const = default;
};

// What follows an answer.
enum class Next { signIn, none };

// Whether the offer is due today. `waits` holds the days to wait after the first,
// second, ... decline; its length is the number of declines after which the offer ends.
bool next(const Memory& memory, bool syncOn, bool stopRecorded, std::int64_t activeThings,
          std::int64_t minimumActiveThings, const std::vector<std::int64_t>& waits,
          CalendarDate today);

// The memory after the user's answer, and what follows it.
std::pair<Memory, Next> decline(bool accepted, const Memory& memory,
                                const std::vector<std::int64_t>& waits, CalendarDate today);

// True when declining now ends the offer for good.
bool declinesForGood(const Memory& memory, const std::vector<std::int64_t>& waits);

// Whether to show the way back in for returning users: an empty book, sync off and no
// stop reason recorded.
bool showsReturning(std::int64_t thingCount, bool syncOn, bool stopRecorded);

// "answered" and "declines" are required; "declinedOn" is left out when absent.
JSONValue toJSON(const Memory& memory);
Memory fromJSON(const JSONValue& json, std::type_identity<Memory>);

// The case names.
JSONValue toJSON(Next next);
Next fromJSON(const JSONValue& json, std::type_identity<Next>);

} // namespace norvalle::BackupOffer
