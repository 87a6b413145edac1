/*
 * Turns a reported completion into the record or tombstone to be imported, and converts the type
 * to and from JSON through its member table. Making an import first normalises the outside stamp
 * against the import time, then files the result under a prefixed key.
 */
#include "core/records/ShareCompletion.hpp"

#include "core/records/ShareStamp.hpp"

namespace norvalle {

std::string ShareCompletion::importDate(const std::string& stamp) {
    const auto millis = internetDateTimeMillis(stamp);
    return millis ? utcStamp(*millis) : stamp;
}

namespace {

// A valid stamp no later than the import.
std::string checkedStamp(const std::string& stamp, const std::string& importedAt) {
    const auto millis = internetDateTimeMillis(stamp);
    const auto limit = internetDateTimeMillis(importedAt);
    // Compares moments, not texts, since the stamps may use different offsets. If importedAt
    // itself does not read, there is no upper limit.
    if (!millis || (limit && *millis > *limit)) {
        return importedAt;
    }
    return utcStamp(*millis);
}

} // namespace

ImportedCompletion ImportedCompletion::make(const ShareCompletion& completion,
                                            const std::string& importedAt) {
    ImportedCompletion result;
    result.key = Sharing::importPrefix + completion.id;
    // Cancellation takes precedence and returns early, so a result holds either a tombstone or a
    // record, not both.
    if (completion.cancelledAt) {
        result.tombstone =
            Tombstone{checkedStamp(*completion.cancelledAt, importedAt), Sharing::importDevice};
        return result;
    }
    Occurrence occurrence;
    occurrence.id = result.key;
    occurrence.outcome = Outcome::done;
    occurrence.completedOn = completion.day;
    // The same key, such as "share.c1" for completion c1, names both the occurrence and its event.
    occurrence.eventId = result.key;
    occurrence.doneBy = completion.doneBy;
    occurrence.closes = completion.closes;
    result.record = Stamped<OccurrenceRecord>(
        OccurrenceRecord{completion.thingId, std::move(occurrence)},
        checkedStamp(completion.recordedAt, importedAt), Sharing::importDevice);
    return result;
}

JSONValue toJSON(const ShareCompletion& completion) {
    return jsonObjectOf(completion);
}

ShareCompletion fromJSON(const JSONValue& json, std::type_identity<ShareCompletion>) {
    return jsonRecordOf<ShareCompletion>(json);
}

} // namespace norvalle
