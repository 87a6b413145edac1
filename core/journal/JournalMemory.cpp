/*
 * Turns a JournalMemory into a JSON object and back. Both functions spell the same six member
 * names, so a change to one must be made in the other, or memories already written no longer read.
 */
#include "core/journal/JournalMemory.hpp"

#include <vector>

namespace norvalle {

JSONValue toJSON(const JournalMemory& memory) {
    JSONValue object = JSONValue::object();
    setMember(object, "epoch", memory.epoch);
    setMember(object, "cursor", memory.cursor);
    setMember(object, "base", memory.base);
    setMember(object, "version", memory.version);
    // The set goes out as an array in ascending order. Order and duplicates do not matter on
    // reading: 3, 1, 3 gives the set 1, 3.
    setMember(object, "skipped",
              std::vector<std::int64_t>(memory.skipped.begin(), memory.skipped.end()));
    setMember(object, "account", memory.account);
    return object;
}

JournalMemory fromJSON(const JSONValue& json, std::type_identity<JournalMemory>) {
    JournalMemory memory;
    memory.epoch = requiredMember<std::int64_t>(json, "epoch");
    memory.cursor = requiredMember<std::int64_t>(json, "cursor");
    memory.base = requiredMember<std::int64_t>(json, "base");
    memory.version = requiredMember<std::int64_t>(json, "version");
    const auto skipped = requiredMember<std::vector<std::int64_t>>(json, "skipped");
    memory.skipped = std::set<std::int64_t>(skipped.begin(), skipped.end());
    memory.account = requiredMember<GlobalState>(json, "account");
    return memory;
}

} // namespace norvalle
