/*
 * Checks how a loosely worded proposal becomes typed answers: text is tidied or matched against
 * known choices, counts and units become durations, and a last time becomes a date answer. The
 * small readers are tested alone first, then together through a full proposal, where one field can
 * decide whether another is kept. What cannot be read is expected to stay empty rather than raise
 * an error. The last test pins the JSON forms.
 */
#include "core/planners/ProposedAnswers.hpp"

#include "tests/core/calendar/JSONExpectations.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The accent sits on the stored name in one case and on the spoken word in the other, so matching
// has to fold both sides. The car has no further names and can be found by its id alone.
const std::vector<ProposalChoice> kinds = {
    {"dentist", {"dents"}}, {"health", {"medecin", "santé"}}, {"car", {}}};

// Reads against one fixed set of people and suggestions. The ago list holds the durations that may
// be kept as they are; left empty, a last time given as a duration would become a date.
ProposedAnswers read(const ThingProposal& proposal, std::vector<DateDuration> ago = {},
                     const char* today = "2026-02-10") {
    return ProposedAnswers::make(proposal, kinds, {{"c1", {"Ada"}}, {"family", {"famille"}}},
                                 {{"s1", {"Dentist check-up"}}}, ago, day(today));
}

TEST(ProposedAnswers, TidiedTitles) {
    // The cases pin the limits of tidying. One closing run of marks goes, so "milk!!." loses all
    // three, but in "mom . !" the full stop stands behind a space and stays. A letter followed by
    // a combining accent is capitalised with its accent, and a capital may be longer than its
    // letter, as ß becomes SS.
    for (const auto& [raw, expected] :
         std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"  buy milk!!.\n", "Buy milk"},
             {"...", std::nullopt},
             {" \t ", std::nullopt},
             {"élagage des arbres", "Élagage des arbres"},
             {"e\xCC\x81t\xC3\xA9 !", "Été"},
             {"ßpecial", "SSpecial"},
             {"call mom . !", "Call mom ."},
         }) {
        EXPECT_EQ(ThingProposal::tidiedTitle(raw), expected) << raw;
    }
}

// A match needs the whole id or name, so "dent" does not find the dentist, while case, accents and
// surrounding spaces do not count.
TEST(ProposedAnswers, Matching) {
    EXPECT_EQ(ProposedAnswers::match("  Médecin ", kinds), "health");
    EXPECT_EQ(ProposedAnswers::match("SANTE", kinds), "health");
    EXPECT_EQ(ProposedAnswers::match("Dentist", kinds), "dentist");
    EXPECT_EQ(ProposedAnswers::match("CAR", kinds), "car");
    EXPECT_EQ(ProposedAnswers::match("dent", kinds), std::nullopt);
    EXPECT_EQ(ProposedAnswers::match("  ", kinds), std::nullopt);
    EXPECT_EQ(ProposedAnswers::match(std::nullopt, kinds), std::nullopt);
    EXPECT_EQ(ProposedAnswers::match("car\n", kinds), std::nullopt); // line breaks stay
    // The order of the choices decides: "x" is a name of the first choice and the id of the
    // second, and the first wins.
    EXPECT_EQ(ProposedAnswers::match("x", {{"a", {"x"}}, {"x", {}}}), "a");
}

TEST(ProposedAnswers, Durations) {
    using D = DateDuration;
    struct Case {
        std::optional<int64_t> count;
        std::optional<std::string> unit;
        std::optional<D> expected;
    };
    // A count of 0 is read as 1, so zero weeks gives one week. 99 still passes, while 100 and
    // negative counts give nothing, as does a missing or unknown unit. Units may be singular or
    // plural, in any case, with spaces around them.
    const std::vector<Case> cases = {
        {0, "Weeks ", D::make(0, 0, 1, 0)},   {99, "day", D::make(0, 0, 0, 99)},
        {2, "months", D::make(0, 2, 0, 0)},   {1, "YEAR", D::make(1, 0, 0, 0)},
        {100, "days", std::nullopt},          {-2, "days", std::nullopt},
        {2, "fortnight", std::nullopt},       {2, std::nullopt, std::nullopt},
        {std::nullopt, "days", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProposedAnswers::duration(c.count, c.unit), c.expected)
            << c.count.value_or(-99) << " " << c.unit.value_or("-");
    }
}

ThingProposal lastMonth(std::string month) {
    ThingProposal proposal;
    proposal.lastTime = "month";
    proposal.lastMonth = std::move(month);
    return proposal;
}

// A month name means the first day of its latest occurrence that has begun. Seen from 10 February
// 2026, March is 2025-03-01, while February is the current month and gives 2026-02-01.
TEST(ProposedAnswers, LastTime) {
    const CalendarDate today = day("2026-02-10");
    const auto last = [&](const ThingProposal& proposal, std::vector<DateDuration> ago = {}) {
        return ProposedAnswers::lastDate(proposal, ago, today);
    };
    EXPECT_EQ(last(lastMonth("March")), DateAnswer::lastOn(day("2025-03-01")));
    EXPECT_EQ(last(lastMonth("february")), DateAnswer::lastOn(day("2026-02-01")));
    EXPECT_EQ(last(lastMonth("JANUARY")), DateAnswer::lastOn(day("2026-01-01")));
    EXPECT_EQ(last(lastMonth("Sept")), std::nullopt);
    // The month name may be in any case, but the word that says how the last time was given must
    // match exactly.
    ThingProposal capital = lastMonth("march");
    capital.lastTime = "Month";
    EXPECT_EQ(last(capital), std::nullopt);

    ThingProposal ago;
    ago.lastTime = "ago";
    ago.lastAgoCount = 3;
    ago.lastAgoUnit = "weeks";
    // A duration found in the list is kept as a duration. The second list holds 21 days, which is
    // as long as three weeks but not equal to it, so the answer is counted back from today: 10
    // February less 21 days is 20 January.
    const DateDuration threeWeeks = DateDuration::make(0, 0, 3, 0);
    EXPECT_EQ(last(ago, {threeWeeks}), DateAnswer::lastAgo(threeWeeks));
    EXPECT_EQ(last(ago, {DateDuration::make(0, 0, 0, 21)}), DateAnswer::lastOn(day("2026-01-20")));
    ago.lastAgoUnit = "aeons";
    EXPECT_EQ(last(ago), std::nullopt);
    EXPECT_EQ(last(ThingProposal{}), std::nullopt);
}

TEST(ProposedAnswers, ReadingAProposal) {
    ThingProposal full;
    full.title = "see the dentist.";
    full.kind = "Dents";
    full.who = "my friend";
    full.person = "ada";
    full.every = 6;
    full.unit = "months";
    full.onlyOnce = true; // a rhythm was read: it comes back anyway
    full.needsAppointment = true;
    full.lastTime = "month";
    full.lastMonth = "december";
    full.closest = "dentist check-up";
    full.same = true;
    ProposedAnswers expected;
    expected.title = "See the dentist";
    expected.category = "dentist";
    expected.comesBack = true;
    expected.every = DateDuration::make(0, 6, 0, 0);
    expected.mode = Mode::appointment;
    expected.personId = "c1";
    expected.date = DateAnswer::lastOn(day("2025-12-01"));
    expected.suggestionId = "s1";
    // Each answer read from the proposal is listed as unsure, except the matched suggestion.
    expected.unsure = {"title", "category", "comesBack", "every", "mode", "personId", "date"};
    EXPECT_EQ(read(full), expected);
    expectJSONForm(expected, R"({"title":"See the dentist","category":"dentist",
        "comesBack":true,"every":"P6M","mode":"appointment","personId":"c1",
        "date":{"way":"lastOn","date":"2025-12-01"},"suggestionId":"s1",
        "unsure":["title","category","comesBack","every","mode","personId","date"]})");

    // Starts from the full proposal, so what is missing below comes from the four changed fields.
    // A count of 100 gives no rhythm, which lets onlyOnce take effect, and the last date goes too
    // although its month is still set. A blank who drops the person although the name would match,
    // and same set to false drops the suggestion.
    ThingProposal once = full;
    once.every = 100;
    once.who = "   ";
    once.same = false;
    once.needsAppointment = false;
    const ProposedAnswers onceAnswers = read(once);
    EXPECT_EQ(onceAnswers.comesBack, false);
    EXPECT_EQ(onceAnswers.every, std::nullopt);
    EXPECT_EQ(onceAnswers.date, std::nullopt);
    EXPECT_EQ(onceAnswers.personId, std::nullopt);
    EXPECT_EQ(onceAnswers.suggestionId, std::nullopt);
    EXPECT_EQ(onceAnswers.mode, Mode::task);

    // Nothing is filled in by default: a lone title marks just the title unsure, and an empty
    // proposal gives empty answers, without even a mode.
    ThingProposal titleOnly;
    titleOnly.title = "x";
    EXPECT_EQ(read(titleOnly).unsure, std::vector<std::string>{"title"});
    EXPECT_EQ(read(ThingProposal{}), ProposedAnswers{});
    expectJSONForm(ProposedAnswers{}, "{}");
}

// Unset fields are left out of the JSON, but a false is written, so "no" stays distinct from "not
// said". A choice must carry its names key, even though the list itself may be empty.
TEST(ProposedAnswers, ProposalJSON) {
    ThingProposal proposal;
    proposal.title = "x";
    proposal.every = 2;
    proposal.same = false;
    expectJSONForm(proposal, R"({"title":"x","every":2,"same":false})");
    expectJSONForm(ThingProposal{}, "{}");
    expectJSONForm(ProposalChoice{"a", {"b"}}, R"({"id":"a","names":["b"]})");
    expectKeyedErrors<ProposalChoice>(
        {{R"({"id":"a"})", JSONDecodingError::Kind::keyNotFound, "names"}});
    EXPECT_EQ(ProposedAnswers::monthNames().front(), "january");
    EXPECT_EQ(ProposedAnswers::monthNames().back(), "december");
}

} // namespace
} // namespace norvalle
