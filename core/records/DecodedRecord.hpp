#pragma once

// One record text decoded on its own, before it meets a state: what StateBuilder makes
// of a line on any thread and then adds, in the lines' order, on the thread that owns
// the state.

#include "core/calendar/Tracker.hpp"
#include "core/json/JSONValue.hpp"
#include "core/records/AnchorRecord.hpp"
#include "core/records/OccurrenceRecord.hpp"
#include "core/records/Stamped.hpp"

#include <string>
#include <variant>

namespace norvalle {

// A record of any collection as its parsed value, decoded only once it is added.
struct ParsedRecord {
    std::string collection;
    std::string id;
    JSONValue json;
};

// Things, occurrences and anchors of the usual shape come read straight from their
// text into the map node that will keep them (its key is the identifier), so adding one
// neither allocates nor moves the record; every other record comes parsed.
using DecodedRecord =
    std::variant<StampedMap<Tracker>::node_type, StampedMap<OccurrenceRecord>::node_type,
                 StampedMap<AnchorRecord>::node_type, ParsedRecord>;

} // namespace norvalle
