// The status line of a thing: the status in the caller's colour, after a rhythm prefix
// in the secondary level for the schedules that come back.

#include "app/presentation/StatusLine.hpp"

#include "tests/app/presentation/PinnedLocales.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

enum class Role { strong, secondary };
using LineRun = StatusRun<Role>;

// The third argument counts weeks, as the first case shows by expecting the words of
// "rhythm.weeks" for 2.
const DateDuration twoWeeks = DateDuration::make(0, 0, 2, 0);

TEST(StatusLine, PrefixesOnlySchedulesThatComeBack) {
    const LocaleTexts& texts = testing::english();
    const Phrases& phrases = texts.phrases();
    const struct {
        const char* name;
        Schedule schedule;
        std::optional<std::string> words;
    } cases[] = {
        {"interval", Schedule::interval(twoWeeks), phrases.countPhrase("rhythm.weeks", 2)},
        {"season", Schedule::seasonal(MonthDay::make(4, 1), MonthDay::make(6, 30)),
         phrases.text("rhythm.years.exactlyOne")},
        {"renewing anchor", Schedule::anchor("passport", DateDuration{}, true),
         phrases.text("rhythm.renew")},
        {"anchor that does not renew", Schedule::anchor("due", DateDuration{}, false),
         std::nullopt},
        {"once", Schedule::once(), std::nullopt},
    };
    // The tags and the ampersand must come back exactly as given, so escaping or stripping markup
    // in statusLine would break the equality below.
    const std::string status = "Due <b>by</b> 4 March & later";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto runs =
            statusLine(texts, status, c.schedule, Role::strong, Role::secondary, true);
        std::vector<LineRun> expected;
        // A schedule with words puts three secondary runs before the status: the symbol, the words
        // after a space, then the dot. Without words, as for once, the status run stands alone and
        // no stray separator is left.
        if (c.words) {
            expected = {{LineRun::Kind::symbol, "repeat", Role::secondary},
                        {LineRun::Kind::text, " " + *c.words, Role::secondary},
                        {LineRun::Kind::text, " \u00b7 ", Role::secondary}};
        }
        expected.push_back({LineRun::Kind::text, status, Role::strong});
        EXPECT_EQ(runs, expected);
    }
}

TEST(StatusLine, WithoutTheRhythmIsTheStatusAlone) {
    // The same interval gets a prefix in the first test, so the false at the end is what leaves it
    // out here.
    const auto runs = statusLine(testing::french(), "En retard", Schedule::interval(twoWeeks),
                                 Role::strong, Role::secondary, false);
    EXPECT_EQ(runs, (std::vector<LineRun>{{LineRun::Kind::text, "En retard", Role::strong}}));
}

TEST(StatusLine, TheSeparatorComesFromBothTables) {
    // An interval has a rhythm in either language, so there is a prefix whose separator can be
    // read.
    for (const LocaleTexts* texts : {&testing::english(), &testing::french()})
        EXPECT_EQ(rhythmPrefix(*texts, Schedule::interval(twoWeeks))->separator, " \u00b7 ");
}

} // namespace
} // namespace norvalle
