/*
 * Builds the form's proposed answers from a proposal and the reading's context, and turns a result
 * with nothing in it into none.
 */
#include "app/editor/AssistantAnswers.hpp"

namespace norvalle::ThingAssistant {

ProposedAnswers proposedAnswers(const ThingProposal& proposal, const ReadingContext& context,
                                const FormRules& rules, CalendarDate today) {
    return ProposedAnswers::make(proposal, context.kinds, context.people,
                                 suggestions(context.catalog), rules.lastAgo.choices, today);
}

std::optional<ProposedAnswers> answersIfAny(ProposedAnswers answers) {
    // A default-constructed value stands for no answer at all.
    if (answers == ProposedAnswers{})
        return std::nullopt;
    return answers;
}

} // namespace norvalle::ThingAssistant
