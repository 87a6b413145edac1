#include "core/cloud/JournalRecords.hpp"

namespace norvalle {

JournalLimits fromJSON(const JSONValue& json, std::type_identity<JournalLimits>) {
    return JournalLimits{requiredMember<std::int64_t>(json, "maxBatchBytes"),
                         requiredMember<std::int64_t>(json, "maxSnapshotBytes")};
}

} // namespace norvalle
