/*
 * Converts the collected form answers to and from a JSON object. The members written with
 * setMember are the ones read back with requiredMember, and the optional ones pair up in the same
 * way. A member added to one function therefore needs its counterpart in the other.
 */
#include "core/planners/ThingAnswers.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/RuleJSON.hpp"
#include "core/json/RawValueJSON.hpp"

namespace norvalle {

JSONValue toJSON(const ThingAnswers& answers) {
    JSONValue json = JSONValue::object();
    setOptionalMember(json, "base", answers.base);
    setMember(json, "isOwn", answers.isOwn);
    setMember(json, "hasHistory", answers.hasHistory);
    setMember(json, "comesBack", answers.comesBack);
    setMember(json, "every", answers.every);
    setMember(json, "mode", answers.mode);
    // Written whatever the mode is; startRule decides whether the number counts.
    setMember(json, "waitDays", answers.waitDays);
    setOptionalMember(json, "date", answers.date);
    setOptionalMember(json, "lastDone", answers.lastDone);
    setOptionalMember(json, "validUntil", answers.validUntil);
    return json;
}

ThingAnswers fromJSON(const JSONValue& json, std::type_identity<ThingAnswers>) {
    ThingAnswers answers;
    answers.base = optionalMember<Rule>(json, "base");
    answers.isOwn = requiredMember<bool>(json, "isOwn");
    answers.hasHistory = requiredMember<bool>(json, "hasHistory");
    answers.comesBack = requiredMember<bool>(json, "comesBack");
    answers.every = requiredMember<DateDuration>(json, "every");
    answers.mode = requiredMember<Mode>(json, "mode");
    answers.waitDays = requiredMember<std::int64_t>(json, "waitDays");
    // These three answer different questions, and ThingDraft::make takes up only the one that its
    // question asks for.
    answers.date = optionalMember<DateAnswer>(json, "date");
    answers.lastDone = optionalMember<CalendarDate>(json, "lastDone");
    answers.validUntil = optionalMember<CalendarDate>(json, "validUntil");
    return answers;
}

} // namespace norvalle
