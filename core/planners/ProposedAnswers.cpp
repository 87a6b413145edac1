/*
 * Turns a proposal, whose fields are loose text and numbers, into answers that fit the choices on
 * offer. Each field is read on its own, and one that cannot be understood is left unset without
 * spoiling the rest. The order in make() matters in one place: whether the thing comes back is
 * settled first, because it decides if a last date is wanted. Finally, the fields that were filled
 * are listed as unsure. The JSON functions carry choices and answers unchanged.
 */
#include "core/planners/ProposedAnswers.hpp"

#include "core/base/CoreError.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/RawValueJSON.hpp"
#include "core/planners/NegatedDuration.hpp"
#include "core/planners/ProposalText.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>

namespace norvalle {
namespace {

std::optional<DateAnswer> lastMonthDate(const std::optional<std::string>& lastMonth,
                                        CalendarDate today) {
    if (!lastMonth) {
        return std::nullopt;
    }
    const auto& names = ProposedAnswers::monthNames();
    const auto found = std::find(names.begin(), names.end(), ProposalText::folded(*lastMonth));
    if (found == names.end()) {
        return std::nullopt;
    }
    // The position in the list gives the month, so "march" at index 2 becomes 3.
    const std::int64_t month = found - names.begin() + 1;
    const CalendarDate::Components now = today.components();
    // A month still to come this year means last year's.
    const std::int64_t year = month > now.month ? now.year - 1 : now.year;
    // A date that cannot be formed costs only this one answer, not the whole proposal.
    try {
        return DateAnswer::lastOn(CalendarDate::fromComponents(year, month, 1));
    } catch (const CoreError&) {
        return std::nullopt;
    }
}

} // namespace

const std::array<std::string, 12>& ProposedAnswers::monthNames() {
    // The names are compared with folded text, so they have to stay lower-case and without
    // diacritics, in calendar order.
    static const std::array<std::string, 12> names = {
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    return names;
}

std::optional<std::string> ProposedAnswers::match(const std::optional<std::string>& text,
                                                  const std::vector<ProposalChoice>& choices) {
    if (!text) {
        return std::nullopt;
    }
    const std::string key = ProposalText::folded(*text);
    // Blank text is no answer; without this check it would match a choice that has an empty name.
    if (key.empty()) {
        return std::nullopt;
    }
    // The first matching choice wins, so the order of the list settles a name that two choices
    // share. The result is the id as the choice spells it, not the folded text.
    for (const ProposalChoice& choice : choices) {
        if (ProposalText::folded(choice.id) == key ||
            std::any_of(choice.names.begin(), choice.names.end(), [&](const std::string& name) {
                return ProposalText::folded(name) == key;
            })) {
            return choice.id;
        }
    }
    return std::nullopt;
}

std::optional<DateDuration> ProposedAnswers::duration(std::optional<std::int64_t> count,
                                                      const std::optional<std::string>& unit) {
    // Counts from 0 to 99 are accepted; -1, 100 or a missing unit give no duration.
    if (!count || *count < 0 || *count > 99 || !unit) {
        return std::nullopt;
    }
    // Zero is raised to one, so "0 days" becomes one day and no duration has length zero.
    const std::int64_t amount = std::max<std::int64_t>(*count, 1);
    const std::string word = text::lowercased(text::trimmedWhitespace(*unit));
    if (word == "day" || word == "days") {
        // The arguments are years, months, weeks and days, and the count goes in under the unit
        // that was named: two weeks are passed as 2 weeks, not as 14 days.
        return DateDuration::make(0, 0, 0, amount);
    }
    if (word == "week" || word == "weeks") {
        return DateDuration::make(0, 0, amount, 0);
    }
    if (word == "month" || word == "months") {
        return DateDuration::make(0, amount, 0, 0);
    }
    if (word == "year" || word == "years") {
        return DateDuration::make(amount, 0, 0, 0);
    }
    return std::nullopt;
}

std::optional<DateAnswer> ProposedAnswers::lastDate(const ThingProposal& proposal,
                                                    const std::vector<DateDuration>& agoChoices,
                                                    CalendarDate today) {
    // Only "month" and "ago" lead to a date. Any other value, or none, leaves the question open.
    if (proposal.lastTime == "month") {
        return lastMonthDate(proposal.lastMonth, today);
    }
    if (proposal.lastTime != "ago") {
        return std::nullopt;
    }
    const std::optional<DateDuration> ago = duration(proposal.lastAgoCount, proposal.lastAgoUnit);
    if (!ago) {
        return std::nullopt;
    }
    // A duration on offer is kept as that choice. Any other is turned into a day: if three weeks
    // are not offered and today is 22 March, the answer is 1 March.
    if (std::find(agoChoices.begin(), agoChoices.end(), *ago) != agoChoices.end()) {
        return DateAnswer::lastAgo(*ago);
    }
    return DateAnswer::lastOn(today.adding(negated(*ago)));
}

ProposedAnswers ProposedAnswers::make(const ThingProposal& proposal,
                                      const std::vector<ProposalChoice>& kindChoices,
                                      const std::vector<ProposalChoice>& peopleChoices,
                                      const std::vector<ProposalChoice>& suggestionChoices,
                                      const std::vector<DateDuration>& agoChoices,
                                      CalendarDate today) {
    ProposedAnswers answers;
    if (proposal.title) {
        answers.title = ThingProposal::tidiedTitle(*proposal.title);
    }
    answers.category = match(proposal.kind, kindChoices);
    answers.every = duration(proposal.every, proposal.unit);
    // A readable interval settles that the thing comes back, even if onlyOnce says otherwise.
    // Without one, onlyOnce decides by its opposite, and if that is missing too, comesBack stays
    // unset.
    if (answers.every) {
        answers.comesBack = true;
    } else if (proposal.onlyOnce) {
        answers.comesBack = !*proposal.onlyOnce;
    }
    if (proposal.needsAppointment) {
        answers.mode = *proposal.needsAppointment ? Mode::appointment : Mode::task;
    }
    // The person is matched only if who holds some text; a person given without it is ignored.
    if (proposal.who && !text::trimmedWhitespace(*proposal.who).empty()) {
        answers.personId = match(proposal.person, peopleChoices);
    }
    // The closest suggestion counts only when same is present and true.
    if (proposal.same == true) {
        answers.suggestionId = match(proposal.closest, suggestionChoices);
    }
    // Only a definite false skips the date. An unset comesBack still allows one.
    if (answers.comesBack != false) {
        answers.date = lastDate(proposal, agoChoices, today);
    }
    std::vector<std::string> unsure;
    // Every field filled above has to be listed here to be marked unsure, under the key that
    // toJSON uses for it. The suggestion is not among them. The order of this table is the order
    // of the resulting list.
    const std::pair<const char*, bool> set[] = {
        {"title", answers.title.has_value()},         {"category", answers.category.has_value()},
        {"comesBack", answers.comesBack.has_value()}, {"every", answers.every.has_value()},
        {"mode", answers.mode.has_value()},           {"personId", answers.personId.has_value()},
        {"date", answers.date.has_value()},
    };
    for (const auto& [name, isSet] : set) {
        if (isSet) {
            unsure.emplace_back(name);
        }
    }
    // With nothing filled, unsure stays unset and does not become an empty list.
    if (!unsure.empty()) {
        answers.unsure = std::move(unsure);
    }
    return answers;
}

JSONValue toJSON(const ProposalChoice& choice) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", choice.id);
    setMember(json, "names", choice.names);
    return json;
}

ProposalChoice fromJSON(const JSONValue& json, std::type_identity<ProposalChoice>) {
    return ProposalChoice{requiredMember<std::string>(json, "id"),
                          requiredMember<std::vector<std::string>>(json, "names")};
}

JSONValue toJSON(const ProposedAnswers& answers) {
    JSONValue json = JSONValue::object();
    setOptionalMember(json, "title", answers.title);
    setOptionalMember(json, "category", answers.category);
    setOptionalMember(json, "comesBack", answers.comesBack);
    setOptionalMember(json, "every", answers.every);
    setOptionalMember(json, "mode", answers.mode);
    setOptionalMember(json, "personId", answers.personId);
    setOptionalMember(json, "date", answers.date);
    setOptionalMember(json, "suggestionId", answers.suggestionId);
    setOptionalMember(json, "unsure", answers.unsure);
    return json;
}

ProposedAnswers fromJSON(const JSONValue& json, std::type_identity<ProposedAnswers>) {
    // Every member is optional, so an empty object reads as answers with nothing set. The unsure
    // list is taken as written and not worked out again from the other members.
    ProposedAnswers answers;
    answers.title = optionalMember<std::string>(json, "title");
    answers.category = optionalMember<std::string>(json, "category");
    answers.comesBack = optionalMember<bool>(json, "comesBack");
    answers.every = optionalMember<DateDuration>(json, "every");
    answers.mode = optionalMember<Mode>(json, "mode");
    answers.personId = optionalMember<std::string>(json, "personId");
    answers.date = optionalMember<DateAnswer>(json, "date");
    answers.suggestionId = optionalMember<std::string>(json, "suggestionId");
    answers.unsure = optionalMember<std::vector<std::string>>(json, "unsure");
    return answers;
}

} // namespace norvalle
