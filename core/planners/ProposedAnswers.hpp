#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateDuration.hpp"
#include "core/calendar/Mode.hpp"
#include "core/json/JSONValue.hpp"
#include "core/planners/DateAnswer.hpp"
#include "core/planners/ThingProposal.hpp"

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace norvalle {

// One entry of a choice list: matched by its id first, then by its names.
struct ProposalChoice {
    std::string id;
    std::vector<std::string> names;

    bool operator==(const ProposalChoice&) const = default;
};

// The answers the thing form is pre-filled with from a proposal.
struct ProposedAnswers {
    std::optional<std::string> title;
    std::optional<std::string> category;
    std::optional<bool> comesBack;
    std::optional<DateDuration> every;
    std::optional<Mode> mode;
    std::optional<std::string> personId;
    std::optional<DateAnswer> date;
    std::optional<std::string> suggestionId;
    // The answers that were guessed, in a fixed order; absent when none was.
    std::optional<std::vector<std::string>> unsure;

    // Never fails: whatever does not fit leaves its answer absent.
    static ProposedAnswers make(const ThingProposal& proposal,
                                const std::vector<ProposalChoice>& kindChoices,
                                const std::vector<ProposalChoice>& peopleChoices,
                                const std::vector<ProposalChoice>& suggestionChoices,
                                const std::vector<DateDuration>& agoChoices, CalendarDate today);

    // The id of the first choice one of whose id or names folds to the same text.
    static std::optional<std::string> match(const std::optional<std::string>& text,
                                            const std::vector<ProposalChoice>& choices);

    // A count of 0 to 99 (0 read as 1) of days, weeks, months or years.
    static std::optional<DateDuration> duration(std::optional<std::int64_t> count,
                                                const std::optional<std::string>& unit);

    // The last time as a named month (its first day, within the past year) or as an
    // offered "ago" duration, else as the day that long ago.
    static std::optional<DateAnswer> lastDate(const ThingProposal& proposal,
                                              const std::vector<DateDuration>& agoChoices,
                                              CalendarDate today);

    // "january" to "december".
    static const std::array<std::string, 12>& monthNames();

    bool operator==(const ProposedAnswers&) const = default;
};

JSONValue toJSON(const ProposalChoice& choice);
ProposalChoice fromJSON(const JSONValue& json, std::type_identity<ProposalChoice>);
JSONValue toJSON(const ProposedAnswers& answers);
ProposedAnswers fromJSON(const JSONValue& json, std::type_identity<ProposedAnswers>);

} // namespace norvalle
