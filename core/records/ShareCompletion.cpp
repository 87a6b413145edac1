#include "core/records/ShareCompletion.hpp"

#include "core/calendar/DateJSON.hpp"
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
    if (completion.cancelledAt) {
        result.tombstone =
            Tombstone{checkedStamp(*completion.cancelledAt, importedAt), Sharing::importDevice};
        return result;
    }
    Occurrence occurrence;
    occurrence.id = result.key;
    occurrence.outcome = Outcome::done;
    occurrence.completedOn = completion.day;
    occurrence.eventId = result.key;
    occurrence.doneBy = completion.doneBy;
    occurrence.closes = completion.closes;
    result.record = Stamped<OccurrenceRecord>(
        OccurrenceRecord{completion.thingId, std::move(occurrence)},
        checkedStamp(completion.recordedAt, importedAt), Sharing::importDevice);
    return result;
}

JSONValue toJSON(const ShareCompletion& completion) {
    JSONValue object = JSONValue::object();
    setMember(object, "id", completion.id);
    setMember(object, "thingId", completion.thingId);
    setMember(object, "day", completion.day);
    setMember(object, "doneBy", completion.doneBy);
    setOptionalMember(object, "closes", completion.closes);
    setMember(object, "recordedAt", completion.recordedAt);
    setOptionalMember(object, "cancelledAt", completion.cancelledAt);
    return object;
}

ShareCompletion fromJSON(const JSONValue& json, std::type_identity<ShareCompletion>) {
    return ShareCompletion{requiredMember<std::string>(json, "id"),
                           requiredMember<std::string>(json, "thingId"),
                           requiredMember<CalendarDate>(json, "day"),
                           requiredMember<std::string>(json, "doneBy"),
                           optionalMember<std::string>(json, "closes"),
                           requiredMember<std::string>(json, "recordedAt"),
                           optionalMember<std::string>(json, "cancelledAt")};
}

} // namespace norvalle
