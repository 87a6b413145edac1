/*
 * Reads the journal pass's settings from JSON; the values are given by position, so their order
 * must match the order of the struct's fields.
 */
#include "core/journal/JournalSettings.hpp"

namespace norvalle {

JournalSettings fromJSON(const JSONValue& json, std::type_identity<JournalSettings>) {
    return JournalSettings{requiredMember<std::int64_t>(json, "massDeletionLines"),
                           requiredMember<double>(json, "massDeletionShare"),
                           requiredMember<std::int64_t>(json, "snapshotAfterBytes"),
                           requiredMember<double>(json, "snapshotAfterShare")};
}

} // namespace norvalle
