/*
 * Compares date answers and converts them to and from JSON. Two predicates decide which payload
 * belongs to a way, and equality, writing and reading all go through them, so the three agree on
 * what counts. A new way has to be placed in the predicates as well as in the text table.
 */
#include "core/planners/DateAnswer.hpp"

#include "core/calendar/DateJSON.hpp"

#include <array>
#include <string>
#include <string_view>

namespace norvalle {
namespace {

// Indexed by the numeric value of Way in both directions, so the order must follow the enum:
// "lastOn" at 2 is Way::lastOn.
constexpr std::array<std::string_view, 5> wayTexts = {"within", "before", "lastOn", "lastAgo",
                                                      "asap"};

bool hasDuration(DateAnswer::Way way) {
    return way == DateAnswer::Way::within || way == DateAnswer::Way::lastAgo;
}

bool hasDate(DateAnswer::Way way) {
    return way == DateAnswer::Way::before || way == DateAnswer::Way::lastOn;
}

} // namespace

bool DateAnswer::operator==(const DateAnswer& other) const {
    return way == other.way && (!hasDuration(way) || duration == other.duration) &&
           (!hasDate(way) || date == other.date);
}

JSONValue toJSON(const DateAnswer& answer) {
    JSONValue json = JSONValue::object();
    setMember(json, "way", std::string(wayTexts[static_cast<std::size_t>(answer.way)]));
    if (hasDuration(answer.way)) {
        setMember(json, "duration", answer.duration);
    }
    if (hasDate(answer.way)) {
        setMember(json, "date", answer.date);
    }
    return json;
}

DateAnswer fromJSON(const JSONValue& json, std::type_identity<DateAnswer>) {
    const std::string way = requiredMember<std::string>(json, "way");
    for (std::size_t index = 0; index < wayTexts.size(); ++index) {
        if (wayTexts[index] != way) {
            continue;
        }
        // The payload that the way doesn't use keeps its default value, and a member for it in the
        // JSON is not read.
        DateAnswer answer{static_cast<DateAnswer::Way>(index), {}, {}};
        if (hasDuration(answer.way)) {
            answer.duration = requiredMember<DateDuration>(json, "duration");
        }
        if (hasDate(answer.way)) {
            answer.date = requiredMember<CalendarDate>(json, "date");
        }
        return answer;
    }
    // Reached only when no text in the table equals way.
    jsonMembers::rethrowInMember(
        JSONDecodingError(JSONDecodingError::Kind::dataCorrupted, "Unknown way " + way), "way");
}

} // namespace norvalle
