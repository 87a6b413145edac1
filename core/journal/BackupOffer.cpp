/*
 * Decides from a small stored memory whether an offer is due, folds an answer into that memory,
 * and converts both to and from JSON. The functions change nothing in place: decline returns a new
 * memory, which the caller has to keep and hand to the following call of next.
 */
#include "core/journal/BackupOffer.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONCodec.hpp"

namespace norvalle::BackupOffer {

namespace {

// Signed like declines, so a comparison never turns a negative count into a huge unsigned one.
std::int64_t waitCount(const std::vector<std::int64_t>& waits) {
    return static_cast<std::int64_t>(waits.size());
}

} // namespace

bool next(const Memory& memory, bool syncOn, bool stopRecorded, std::int64_t activeThings,
          std::int64_t minimumActiveThings, const std::vector<std::int64_t>& waits,
          CalendarDate today) {
    if (memory.answered || syncOn || stopRecorded || activeThings < minimumActiveThings ||
        memory.declines > waitCount(waits)) {
        return false;
    }
    if (memory.declines < 1 || !memory.declinedOn) {
        return true;
    }
    // The checks above leave declines between 1 and the number of waits, so the index is in range.
    // With waits {7, 30} and one decline on 1 March, waits[0] is 7 and the offer is due from 8
    // March on.
    const std::int64_t wait = waits[static_cast<std::size_t>(memory.declines - 1)];
    return today >= memory.declinedOn->addingDays(wait);
}

std::pair<Memory, Next> decline(bool accepted, const Memory& memory,
                                const std::vector<std::int64_t>& waits, CalendarDate today) {
    Memory answered = memory;
    if (accepted) {
        answered.answered = true;
        return {answered, Next::signIn};
    }
    // The test uses the count before this answer. With two waits the first and second declines are
    // counted, and the third, finding declines at 2, settles the matter and leaves count and day
    // as they were.
    if (declinesForGood(memory, waits)) {
        answered.answered = true;
    } else {
        answered.declines += 1;
        answered.declinedOn = today;
    }
    return {answered, Next::none};
}

bool declinesForGood(const Memory& memory, const std::vector<std::int64_t>& waits) {
    return memory.declines >= waitCount(waits);
}

bool showsReturning(std::int64_t thingCount, bool syncOn, bool stopRecorded) {
    return thingCount == 0 && !syncOn && !stopRecorded;
}

JSONValue toJSON(const Memory& memory) {
    JSONValue object = JSONValue::object();
    setMember(object, "answered", memory.answered);
    setMember(object, "declines", memory.declines);
    setOptionalMember(object, "declinedOn", memory.declinedOn);
    return object;
}

Memory fromJSON(const JSONValue& json, std::type_identity<Memory>) {
    return Memory{requiredMember<bool>(json, "answered"),
                  requiredMember<std::int64_t>(json, "declines"),
                  optionalMember<CalendarDate>(json, "declinedOn")};
}

JSONValue toJSON(Next next) {
    return JSONValue(next == Next::signIn ? "signIn" : "none");
}

Next fromJSON(const JSONValue& json, std::type_identity<Next>) {
    const std::string& text = json.asString();
    if (text == "signIn") {
        return Next::signIn;
    }
    if (text == "none") {
        return Next::none;
    }
    throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted,
                            "unknown backup offer step \"" + text + "\"");
}

} // namespace norvalle::BackupOffer
