/*
 * Tidies a proposed title and converts a proposal to and from a JSON object. The conversion leaves
 * texts and numbers as they are, so judging them is left to whoever uses the proposal. Every
 * member is optional in both directions, and an empty object therefore reads as a proposal with
 * nothing in it.
 */
#include "core/planners/ThingProposal.hpp"

#include "core/planners/ProposalText.hpp"
#include "core/text/UnicodeText.hpp"

namespace norvalle {

std::optional<std::string> ThingProposal::tidiedTitle(std::string_view title) {
    // The outer white space has to go first, or a title such as "Call home. " would hide its full
    // stop behind the space.
    std::string tidied = text::trimmedWhitespaceAndNewlines(title);
    while (!tidied.empty() && (tidied.back() == '.' || tidied.back() == '!')) {
        // Dropping single bytes cannot split a UTF-8 character, since both marks are ASCII.
        tidied.pop_back();
    }
    // Removing the marks can uncover a space: "Call home !" becomes "Call home " and only now
    // "Call home".
    tidied = text::trimmedWhitespace(tidied);
    // A title made only of marks, such as "...", ends up empty here and counts as no title.
    if (tidied.empty()) {
        return std::nullopt;
    }
    return ProposalText::withCapitalFirst(tidied);
}

JSONValue toJSON(const ThingProposal& proposal) {
    JSONValue json = JSONValue::object();
    setOptionalMember(json, "title", proposal.title);
    setOptionalMember(json, "kind", proposal.kind);
    setOptionalMember(json, "who", proposal.who);
    setOptionalMember(json, "person", proposal.person);
    setOptionalMember(json, "onlyOnce", proposal.onlyOnce);
    setOptionalMember(json, "every", proposal.every);
    setOptionalMember(json, "unit", proposal.unit);
    setOptionalMember(json, "needsAppointment", proposal.needsAppointment);
    setOptionalMember(json, "lastTime", proposal.lastTime);
    setOptionalMember(json, "lastMonth", proposal.lastMonth);
    setOptionalMember(json, "lastAgoCount", proposal.lastAgoCount);
    setOptionalMember(json, "lastAgoUnit", proposal.lastAgoUnit);
    setOptionalMember(json, "closest", proposal.closest);
    setOptionalMember(json, "same", proposal.same);
    return json;
}

ThingProposal fromJSON(const JSONValue& json, std::type_identity<ThingProposal>) {
    ThingProposal proposal;
    proposal.title = optionalMember<std::string>(json, "title");
    proposal.kind = optionalMember<std::string>(json, "kind");
    proposal.who = optionalMember<std::string>(json, "who");
    proposal.person = optionalMember<std::string>(json, "person");
    proposal.onlyOnce = optionalMember<bool>(json, "onlyOnce");
    // The count and its unit are separate members, here and for lastAgoCount, so either may be
    // present without the other.
    proposal.every = optionalMember<std::int64_t>(json, "every");
    proposal.unit = optionalMember<std::string>(json, "unit");
    proposal.needsAppointment = optionalMember<bool>(json, "needsAppointment");
    proposal.lastTime = optionalMember<std::string>(json, "lastTime");
    proposal.lastMonth = optionalMember<std::string>(json, "lastMonth");
    proposal.lastAgoCount = optionalMember<std::int64_t>(json, "lastAgoCount");
    proposal.lastAgoUnit = optionalMember<std::string>(json, "lastAgoUnit");
    proposal.closest = optionalMember<std::string>(json, "closest");
    proposal.same = optionalMember<bool>(json, "same");
    return proposal;
}

} // namespace norvalle
