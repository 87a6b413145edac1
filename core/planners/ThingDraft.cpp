/*
 * Turns the form's answers into a rule with a due date or a last-done date. make() first settles
 * the mode and waiting days, then lets the date question decide the schedule and which date is
 * filled in. The engine is asked only when a date is wanted as soon as possible or the answer
 * names no other way. Note cleaning and the anchor key lookup stand apart from that path.
 */
#include "core/planners/ThingDraft.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"
#include "core/calendar/RuleJSON.hpp"
#include "core/planners/DateQuestion.hpp"
#include "core/planners/NegatedDuration.hpp"
#include "core/text/UnicodeText.hpp"

namespace norvalle {
namespace {

Rule startRule(const ThingAnswers& answers) {
    // Without a base the thing starts as a one-time rule in the answered mode with no waiting
    // days.
    Rule rule = answers.base.value_or(Rule{Schedule::once(), answers.mode, 0});
    if (answers.isOwn) {
        rule.mode = answers.mode;
        // Any other mode resets the waiting days to 0, so a number carried over from the base does
        // not linger.
        rule.typicalWaitDays = answers.mode == Mode::appointment ? answers.waitDays : 0;
    } else if (rule.mode == Mode::appointment) {
        // The base keeps its mode here, yet an appointment still takes the answered waiting days:
        // a base with 10 and an answer of 21 gives 21.
        rule.typicalWaitDays = answers.waitDays;
    }
    return rule;
}

// Where a new thing with this rule falls due today; today when the engine says
// nothing or refuses.
CalendarDate engineDueDate(const Rule& rule, CalendarDate today) {
    EngineInput input;
    input.today = today;
    input.tracker.id = "draft";
    // Starting today and carrying no history makes the engine judge the rule as for a thing just
    // created.
    input.tracker.startDate = today;
    input.tracker.state = TrackerState::active;
    input.tracker.rule = rule;
    try {
        return Engine::cycle(input).dueDate.value_or(today);
    } catch (const EngineError&) {
        return today;
    }
}

std::optional<CalendarDate> answeredDueDate(const ThingAnswers& answers, const Rule& rule,
                                            CalendarDate today) {
    if (!answers.date) {
        return std::nullopt;
    }
    const DateAnswer& date = *answers.date;
    switch (date.way) {
    case DateAnswer::Way::within:
        return today.adding(date.duration);
    case DateAnswer::Way::before:
        return date.date;
    case DateAnswer::Way::lastOn:
        // The stated day is the last time, so one interval is added: last on 3 March, every 6
        // months, gives 3 September.
        return date.date.adding(answers.every);
    case DateAnswer::Way::lastAgo:
        // Steps back to the last time and then one interval forward: on 10 May, 2 months ago and
        // every 6 months give 10 March, then 10 September. The result may lie before today and is
        // kept as it is.
        return today.adding(negated(date.duration)).adding(answers.every);
    case DateAnswer::Way::asap:
        break;
    }
    return engineDueDate(rule, today);
}

} // namespace

Schedule ThingDraft::oneOffSchedule() {
    return Schedule::anchor(std::string(dueAnchorKey), DateDuration{}, false);
}

ThingDraft ThingDraft::make(const ThingAnswers& answers, CalendarDate today) {
    ThingDraft draft{startRule(answers), std::nullopt, std::nullopt};
    const DateQuestion question = DateQuestion::make(answers);
    switch (question.kind) {
    case DateQuestion::Kind::when:
        // The schedule has to be set before the due date is worked out, because that rule is
        // handed to the engine.
        draft.rule.schedule =
            question.comesBack ? Schedule::interval(answers.every) : oneOffSchedule();
        draft.dueDate = answeredDueDate(answers, draft.rule, today);
        break;
    case DateQuestion::Kind::lastTime:
        draft.rule.schedule = Schedule::interval(answers.every);
        // No due date is set here; the draft carries the interval and the last time.
        draft.lastDone = answers.lastDone;
        break;
    case DateQuestion::Kind::validity:
        // The schedule stays the one from startRule; only the end of validity is taken over as the
        // due date.
        draft.dueDate = answers.validUntil;
        break;
    case DateQuestion::Kind::season:
    case DateQuestion::Kind::none:
        break;
    }
    return draft;
}

std::string anchorKey(const Schedule& schedule) {
    const Schedule::Anchor* anchor = schedule.asAnchor();
    return anchor ? anchor->key : std::string(ThingDraft::dueAnchorKey);
}

std::optional<std::string> cleanedNote(std::string_view note) {
    std::string unified;
    unified.reserve(note.size());
    // CR LF becomes one LF and a lone CR becomes one too, so the result is never longer than the
    // note and the reserved size suffices.
    for (std::size_t index = 0; index < note.size(); ++index) {
        if (note[index] == '\r') {
            unified += '\n';
            // The bounds check comes first so that a CR at the very end does not read past the
            // text.
            if (index + 1 < note.size() && note[index + 1] == '\n') {
                ++index;
            }
        } else {
            unified += note[index];
        }
    }
    std::string trimmed = text::trimmedWhitespaceAndNewlines(unified);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return trimmed;
}

JSONValue toJSON(const ThingDraft& draft) {
    JSONValue json = JSONValue::object();
    setMember(json, "rule", draft.rule);
    setOptionalMember(json, "dueDate", draft.dueDate);
    setOptionalMember(json, "lastDone", draft.lastDone);
    return json;
}

ThingDraft fromJSON(const JSONValue& json, std::type_identity<ThingDraft>) {
    return ThingDraft{requiredMember<Rule>(json, "rule"),
                      optionalMember<CalendarDate>(json, "dueDate"),
                      optionalMember<CalendarDate>(json, "lastDone")};
}

} // namespace norvalle
