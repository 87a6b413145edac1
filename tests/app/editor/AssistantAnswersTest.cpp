// The proposal's words become the form's identifiers through the reading's lists, and a
// last time "ago" stays a span only when the form offers it.

#include "app/editor/AssistantAnswers.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A fixed day keeps the dates worked out from "ago" independent of the clock.
const CalendarDate today = CalendarDate::parse("2025-03-14");

// Each identifier comes with the words that may stand for it. Emma has two, so the short name
// alone must lead to c-emma.
ThingAssistant::ReadingContext context() {
    ThingAssistant::ReadingContext context;
    context.kinds = {{"health", {"Santé"}}, {"home", {"Maison"}}};
    context.people = {{"c-emma", {"Emma Dubois", "Emma"}}, {"g-kids", {"Enfants"}}};
    context.catalog = {{"dentist", "Dentiste", "Santé"}, {"boiler", "Chaudière", "Maison"}};
    return context;
}

// Deliberately untidy: blanks around the title, a closing full stop, a kind without its accent and
// names in the wrong case.
ThingProposal proposal() {
    ThingProposal proposal;
    proposal.title = " dentiste pour emma. ";
    proposal.kind = "SANTE";
    proposal.who = "yes";
    proposal.person = "emma";
    proposal.onlyOnce = false;
    proposal.every = 6;
    proposal.unit = "months";
    proposal.closest = "dentiste";
    proposal.same = true;
    return proposal;
}

TEST(AssistantAnswers, TheWordsBecomeTheIdentifiersCaseAndAccentsAside) {
    const FormRules rules = FormRules::load(NORVALLE_RESOURCE_DIR);
    const ProposedAnswers answers =
        ThingAssistant::proposedAnswers(proposal(), context(), rules, today);
    // The blanks and the full stop go and the first letter is raised, but the name inside the
    // title stays as it was written.
    EXPECT_EQ(answers.title, "Dentiste pour emma");
    EXPECT_EQ(answers.category, "health");
    EXPECT_EQ(answers.personId, "c-emma");
    EXPECT_EQ(answers.suggestionId, "dentist");
    EXPECT_EQ(answers.comesBack, true);
    EXPECT_EQ(answers.every, DateDuration::make(0, 6, 0, 0));

    // The closest entry and the person are still named here. The refusal in same and the blank who
    // are what drop them.
    ThingProposal notSame = proposal();
    notSame.same = false;
    notSame.who = " ";
    const ProposedAnswers apart = ThingAssistant::proposedAnswers(notSame, context(), rules, today);
    EXPECT_FALSE(apart.suggestionId);
    EXPECT_FALSE(apart.personId);
}

TEST(AssistantAnswers, ALastTimeAgoIsASpanOnlyWhenTheFormOffersIt) {
    const FormRules rules = FormRules::load(NORVALLE_RESOURCE_DIR);
    struct Case {
        std::int64_t count;
        const char* unit;
        DateAnswer expected;
    };
    // Months and years stay spans. Weeks become a day instead: 5 weeks are 35 days, and 35 days
    // before 14 March 2025 is 7 February.
    const Case cases[] = {
        {3, "months", DateAnswer::lastAgo(DateDuration::make(0, 3, 0, 0))},
        {2, "years", DateAnswer::lastAgo(DateDuration::make(2, 0, 0, 0))},
        {5, "weeks", DateAnswer::lastOn(CalendarDate::parse("2025-02-07"))},
    };
    for (const Case& c : cases) {
        ThingProposal ago;
        ago.lastTime = "ago";
        ago.lastAgoCount = c.count;
        ago.lastAgoUnit = c.unit;
        EXPECT_EQ(ThingAssistant::proposedAnswers(ago, context(), rules, today).date, c.expected)
            << c.count << " " << c.unit;
    }
}

TEST(AssistantAnswers, AProposalOfNothingGivesNoAnswers) {
    const FormRules rules = FormRules::load(NORVALLE_RESOURCE_DIR);
    // Each field is filled but leads nowhere: the title is empty once trimmed, and neither the
    // kind nor the person is in the lists.
    ThingProposal nothing;
    nothing.title = " . ";
    nothing.kind = "none";
    nothing.person = "Zoé";
    EXPECT_FALSE(ThingAssistant::answersIfAny(
        ThingAssistant::proposedAnswers(nothing, context(), rules, today)));
    EXPECT_TRUE(ThingAssistant::answersIfAny(
        ThingAssistant::proposedAnswers(proposal(), context(), rules, today)));
}

} // namespace
} // namespace norvalle
