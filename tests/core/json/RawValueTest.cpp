/*
 * Checks the mapping between enumerators and the raw texts that stand for them, in both
 * directions. A shared helper takes a table of pairs, compares its length with
 * RawValues<E>::texts, then converts every pair with rawValue and fromRawValue. Further tests hold
 * reading to an exact match and fix the order of Urgency.
 */
#include "core/calendar/Action.hpp"
#include "core/calendar/Mode.hpp"
#include "core/calendar/Outcome.hpp"
#include "core/calendar/SnoozePeriod.hpp"
#include "core/calendar/Status.hpp"
#include "core/calendar/TrackerState.hpp"
#include "core/calendar/Urgency.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace norvalle {
namespace {

// Every case's raw text reads back as that case; nothing else reads.
template <typename E>
void expectRawTexts(const std::vector<std::pair<E, std::string_view>>& table) {
    // Without this check, an enumerator added to RawValues but not to the table here would go
    // unnoticed. A failure leaves only this helper, so the calling test goes on to its next
    // enumeration.
    ASSERT_EQ(table.size(), RawValues<E>::texts.size());
    for (const auto& [value, text] : table) {
        EXPECT_EQ(rawValue(value), text);
        EXPECT_EQ(fromRawValue<E>(text), value) << text;
    }
}

TEST(RawValue, TextsOfEveryEnumeration) {
    // The type has to be given explicitly, since it cannot be deduced from a braced list.
    expectRawTexts<TrackerState>({{TrackerState::active, "active"},
                                  {TrackerState::paused, "paused"},
                                  {TrackerState::dismissed, "dismissed"}});
    expectRawTexts<Mode>({{Mode::appointment, "appointment"}, {Mode::task, "task"}});
    expectRawTexts<Outcome>(
        {{Outcome::done, "done"}, {Outcome::skipped, "skipped"}, {Outcome::missed, "missed"}});
    expectRawTexts<Status>({{Status::dismissed, "dismissed"},
                            {Status::needsInput, "needs_input"},
                            {Status::ended, "ended"},
                            {Status::paused, "paused"},
                            {Status::booked, "booked"},
                            {Status::scheduled, "scheduled"},
                            {Status::toBook, "to_book"},
                            {Status::toDo, "to_do"},
                            {Status::overdue, "overdue"}});
    expectRawTexts<Urgency>({{Urgency::late, "late"},
                             {Urgency::now, "now"},
                             {Urgency::month, "month"},
                             {Urgency::quarter, "quarter"},
                             {Urgency::later, "later"}});
    expectRawTexts<SnoozePeriod>({{SnoozePeriod::week, "week"}, {SnoozePeriod::month, "month"}});
    // The texts of Action::Kind keep the capital inside the word, unlike those of Status.
    EXPECT_EQ(rawValue(Action::Kind::notDone), "notDone");
    EXPECT_EQ(rawValue(Action::Kind::skipCycle), "skipCycle");
}

// Case and surrounding spaces count, and text that matches nothing gives nullopt instead of an
// error. "toBook" is the name of the enumerator but not its text, which is "to_book".
TEST(RawValue, ReadingComparesExactly) {
    EXPECT_EQ(fromRawValue<TrackerState>("Active"), std::nullopt);
    EXPECT_EQ(fromRawValue<TrackerState>(" active"), std::nullopt);
    EXPECT_EQ(fromRawValue<Mode>(""), std::nullopt);
    EXPECT_EQ(fromRawValue<Outcome>("Done"), std::nullopt);
    EXPECT_EQ(fromRawValue<Status>("toBook"), std::nullopt);
    EXPECT_EQ(fromRawValue<Action::Kind>("Book"), std::nullopt);
}

// Comparisons follow the position of the enumerators, from late as the lowest to later as the
// highest, so reordering the declaration changes their results.
TEST(RawValue, UrgencyIsOrderedByDeclaration) {
    EXPECT_LT(Urgency::late, Urgency::now);
    EXPECT_LT(Urgency::now, Urgency::month);
    EXPECT_LT(Urgency::month, Urgency::quarter);
    EXPECT_LT(Urgency::quarter, Urgency::later);
    EXPECT_GE(Urgency::later, Urgency::quarter);
}

} // namespace
} // namespace norvalle
