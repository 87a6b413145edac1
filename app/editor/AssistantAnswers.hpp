#pragma once

// The assistant's proposal turned into the answers the thing form opens with.

#include "app/editor/FormRules.hpp"
#include "app/editor/assistant/ReadingContext.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/planners/ProposedAnswers.hpp"
#include "core/planners/ThingProposal.hpp"

#include <optional>

namespace norvalle::ThingAssistant {

// The proposal's words mapped back to the identifiers of the reading's kinds, people and
// ready-made things; a last time "ago" kept only when the form offers that span.
ProposedAnswers proposedAnswers(const ThingProposal& proposal, const ReadingContext& context,
                                const FormRules& rules, CalendarDate today);

// The answers, or none when the proposal gave none of them.
std::optional<ProposedAnswers> answersIfAny(ProposedAnswers answers);

} // namespace norvalle::ThingAssistant
