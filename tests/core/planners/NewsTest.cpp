/*
 * Checks which content a reader gets to see and why. An Audience is matched against a
 * ReaderProfile and a day, NewsReason turns the audience's conditions into labels, and NewsRules
 * filters and orders articles by audience and date. NewsRules also keeps read marks as
 * comma-separated text and finds the trackers made from one entry. CountryContent lays a country's
 * items over the world's and chooses the notice for a country without data.
 */
#include "core/planners/Audience.hpp"
#include "core/planners/CountryContent.hpp"
#include "core/planners/NewsReason.hpp"
#include "core/planners/NewsRules.hpp"
#include "core/planners/ReaderProfileJSON.hpp"
#include "tests/core/calendar/JSONExpectations.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Leaves postal code and country unset, as the matching cases here need just a birth year and
// attributes.
ReaderProfile reader(std::optional<std::int64_t> birthYear, std::set<std::string> attributes = {}) {
    return ReaderProfile{birthYear, std::move(attributes), std::nullopt, std::nullopt};
}

// Sets no age bounds and no required attributes, so the result of a match depends on the day
// alone.
Audience season(int startMonth, int startDay, int endMonth, int endDay) {
    return Audience{std::nullopt,
                    std::nullopt,
                    {},
                    MonthDay::make(startMonth, startDay),
                    MonthDay::make(endMonth, endDay)};
}

TEST(Audience, Matching) {
    const Audience everyone;
    const Audience upTo30{std::nullopt, 30, {}, std::nullopt, std::nullopt};
    const Audience from18{18, std::nullopt, {}, std::nullopt, std::nullopt};
    // Every listed attribute must be held: a reader with car but no boat does not match, while
    // further attributes do no harm.
    const Audience carAndMore{
        std::nullopt, std::nullopt, {"car", "boat"}, std::nullopt, std::nullopt};
    // Attributes compare by exact case, so Car is not met by car.
    const Audience capitalCar{std::nullopt, std::nullopt, {"Car"}, std::nullopt, std::nullopt};
    struct Case {
        Audience audience;
        ReaderProfile profile;
        const char* today;
        bool expected;
    };
    // Age is the difference of the years, whatever the day: 2026 - 1996 = 30 holds from January to
    // December, and 1995 gives 31 on January 1 already. An unknown birth year fails an age bound.
    // Seasons include both end days, and one whose start is later than its end runs over the new
    // year, so 11-15 to 02-15 covers 12-31 and 01-01. A season with a start but no end excludes
    // nothing.
    const std::vector<Case> cases = {
        {everyone, ReaderProfile{}, "2026-01-01", true},
        {upTo30, reader(1996), "2026-01-01", true},
        {upTo30, reader(1996), "2026-12-31", true},
        {upTo30, reader(1995), "2026-01-01", false},
        {upTo30, reader(std::nullopt), "2026-01-01", false},
        {from18, reader(2008), "2026-01-01", true},
        {from18, reader(2009), "2026-12-31", false},
        {carAndMore, reader(std::nullopt, {"car"}), "2026-01-01", false},
        {carAndMore, reader(std::nullopt, {"car", "boat", "x"}), "2026-01-01", true},
        {capitalCar, reader(std::nullopt, {"car"}), "2026-01-01", false},
        {season(11, 15, 2, 15), ReaderProfile{}, "2026-12-31", true},
        {season(11, 15, 2, 15), ReaderProfile{}, "2026-01-01", true},
        {season(11, 15, 2, 15), ReaderProfile{}, "2026-02-15", true},
        {season(11, 15, 2, 15), ReaderProfile{}, "2026-02-16", false},
        {season(11, 15, 2, 15), ReaderProfile{}, "2026-11-14", false},
        {season(3, 1, 3, 31), ReaderProfile{}, "2026-03-31", true},
        {season(3, 1, 3, 31), ReaderProfile{}, "2026-04-01", false},
        {season(3, 1, 3, 31), ReaderProfile{}, "2026-02-28", false},
        {Audience{std::nullopt, std::nullopt, {}, MonthDay::make(6, 1), std::nullopt},
         ReaderProfile{}, "2026-01-01", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.audience.matches(c.profile, day(c.today)), c.expected)
            << toJSON(c.audience) << " " << c.today;
    }
    EXPECT_EQ(reader(1996).age(day("2026-12-31")), 30);
    EXPECT_EQ(reader(std::nullopt).age(day("2026-12-31")), std::nullopt);
}

TEST(Audience, Reasons) {
    using R = NewsReason;
    const auto reasons = [](Audience audience) { return R::reasons(audience); };
    EXPECT_TRUE(reasons(Audience{}).empty());
    // An upper age bound alone gives no reason; it shows up only as the end of a range when there
    // is a lower bound too.
    EXPECT_TRUE(reasons(Audience{std::nullopt, 30, {}, std::nullopt, std::nullopt}).empty());
    EXPECT_EQ(reasons(Audience{18, 30, {}, std::nullopt, std::nullopt}),
              std::vector<R>{R::ageRange(18, 30)});
    // The age reason comes first and the season last. boat has no reason of its own and is
    // skipped, a repeated car is repeated in the result, and a start without an end is enough for
    // the season reason, although matching ignores such a half season.
    EXPECT_EQ(reasons(Audience{18,
                               std::nullopt,
                               {"children", "boat", "owner", "car", "car"},
                               MonthDay::make(6, 1),
                               std::nullopt}),
              (std::vector<R>{R::ageMinimum(18), R::plain(R::Kind::children),
                              R::plain(R::Kind::owner), R::plain(R::Kind::car),
                              R::plain(R::Kind::car), R::plain(R::Kind::season)}));
}

TEST(Audience, JSONForms) {
    // Unset optional members are left out, but requires is written even when empty. Reading
    // accepts its absence, as the empty object below shows.
    expectJSONForm(Audience{}, R"({"requires":[]})");
    // Month and day are padded to two digits, so February 15 becomes 02-15.
    expectJSONForm(Audience{18, 30, {"car"}, MonthDay::make(11, 15), MonthDay::make(2, 15)},
                   R"({"ageMin":18,"ageMax":30,"requires":["car"],"seasonStart":"11-15",
                       "seasonEnd":"02-15"})");
    EXPECT_EQ(JSONValue::parse("{}").decoded<Audience>(), Audience{});
    expectJSONForm(ReaderProfile{}, R"({"attributes":[]})");
    // Attributes are a sorted set, so owner and car are written as car, owner.
    expectJSONForm(ReaderProfile{1980, {"owner", "car"}, "75001", "FR"},
                   R"({"birthYear":1980,"attributes":["car","owner"],"postalCode":"75001",
                       "country":"FR"})");
    EXPECT_EQ(JSONValue::parse("{}").decoded<ReaderProfile>(), ReaderProfile{});
}

// This type is local to the file, so select and unreadCount can take it only by being generic over
// the article type. The member names are what they rely on.
struct Article {
    std::string id;
    CalendarDate publishedOn;
    Audience audience;
};

std::vector<std::string> idsOf(const std::vector<Article>& articles) {
    std::vector<std::string> ids;
    for (const Article& article : articles) {
        ids.push_back(article.id);
    }
    return ids;
}

TEST(NewsRules, Selection) {
    const Audience owners{std::nullopt, std::nullopt, {"owner"}, std::nullopt, std::nullopt};
    const std::vector<Article> articles = {
        {"old", day("2026-01-01"), {}},        {"sameA", day("2026-02-01"), {}},
        {"tomorrow", day("2026-03-11"), {}},   {"today", day("2026-03-10"), {}},
        {"owners", day("2026-03-01"), owners}, {"sameB", day("2026-02-01"), {}},
    };
    // An article dated tomorrow is held back and one dated today is shown. The newest comes first,
    // and sameA and sameB, with equal dates, keep their given order even though other articles
    // stand between them.
    EXPECT_EQ(idsOf(NewsRules::select(articles, ReaderProfile{}, day("2026-03-10"))),
              (std::vector<std::string>{"today", "sameA", "sameB", "old"}));
    // One day later and with the owner attribute, both articles missing above appear.
    EXPECT_EQ(
        idsOf(NewsRules::select(articles, reader(std::nullopt, {"owner"}), day("2026-03-11"))),
        (std::vector<std::string>{"tomorrow", "today", "owners", "sameA", "sameB", "old"}));
}

TEST(NewsRules, ReadMarks) {
    EXPECT_EQ(NewsRules::readIds(std::nullopt), std::set<std::string>{});
    // Empty pieces between commas are dropped, so stray commas do no harm. Spaces are kept as part
    // of an id.
    EXPECT_EQ(NewsRules::readIds("b2,,a1,"), (std::set<std::string>{"a1", "b2"}));
    EXPECT_EQ(NewsRules::readIds(",a1,,b2"), NewsRules::readIds("a1,b2"));
    EXPECT_EQ(NewsRules::readIds(" a"), std::set<std::string>{" a"});
    EXPECT_EQ(NewsRules::markRead("x", std::nullopt), "x");
    // Returns the new text to store, with the ids sorted: b added to c,a gives a,b,c.
    EXPECT_EQ(NewsRules::markRead("b", "c,a"), "a,b,c");
    // An id that is already marked gives no value, which tells the caller that nothing needs
    // storing.
    EXPECT_EQ(NewsRules::markRead("a", "c,a"), std::nullopt);

    const std::vector<Article> articles = {
        {"a", day("2026-01-01"), {}}, {"b", day("2026-01-01"), {}}, {"c", day("2026-01-01"), {}}};
    // Counts the articles without a mark instead of subtracting the number of marks: b is read,
    // zzz belongs to no article, so 2 of 3 remain and not 1.
    EXPECT_EQ(NewsRules::unreadCount(std::string("b,zzz"), articles), 2);
    EXPECT_EQ(NewsRules::unreadCount(std::nullopt, articles), 3);
}

TEST(NewsRules, ThingsMadeFromASuggestion) {
    auto thing = [](std::string id, std::optional<std::string> entry, const char* start,
                    TrackerState state) {
        Tracker tracker = onceTask(std::move(id));
        tracker.entryId = std::move(entry);
        tracker.startDate = day(start);
        tracker.state = state;
        return tracker;
    };
    // For entry e the paused tracker stays and the dismissed one is left out. The rest are ordered
    // by start date and then by id, so a comes before b although it is listed after it.
    const std::vector<Tracker> trackers = {
        thing("late", "e", "2026-02-01", TrackerState::active),
        thing("b", "e", "2026-01-01", TrackerState::paused),
        thing("gone", "e", "2025-01-01", TrackerState::dismissed),
        thing("plain", std::nullopt, "2025-01-01", TrackerState::active),
        thing("a", "e", "2026-01-01", TrackerState::active),
        thing("other", "f", "2025-01-01", TrackerState::active),
    };
    std::vector<std::string> ids;
    for (const Tracker& tracker : NewsRules::trackingThings("e", trackers)) {
        ids.push_back(tracker.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "late"}));
    // A missing entry id matches nothing, not even the tracker plain, which has no entry id
    // either.
    EXPECT_TRUE(NewsRules::trackingThings(std::nullopt, trackers).empty());
}

struct Item {
    std::string id;
    std::string from;
    bool operator==(const Item&) const = default;
};

TEST(CountryContent, Merge) {
    // Joins id and origin, so bC in a result means that item b was taken from the country's list.
    // The merge is told how to find the id through the member pointer.
    const auto merged = [](std::vector<Item> world, std::vector<Item> country,
                           std::set<std::string> hidden) {
        std::vector<std::string> found;
        for (const Item& item : CountryContent::merge(world, country, hidden, &Item::id)) {
            found.push_back(item.id + item.from);
        }
        return found;
    };
    const std::vector<Item> world = {{"a", "W"}, {"b", "W"}, {"c", "W"}};
    // A country item takes the place of the world item with the same id; ids new to the country
    // follow at the end.
    EXPECT_EQ(merged(world, {{"b", "C"}, {"d", "C"}}, {}),
              (std::vector<std::string>{"aW", "bC", "cW", "dC"}));
    EXPECT_EQ(merged(world, {{"d", "C"}}, {"b"}), (std::vector<std::string>{"aW", "cW", "dC"}));
    // Hiding an id removes the world's item but not the country's own one with that id.
    EXPECT_EQ(merged({{"a", "W"}, {"b", "W"}}, {{"b", "C"}}, {"b"}),
              (std::vector<std::string>{"aW", "bC"}));
    EXPECT_EQ(merged(world, {}, {}), (std::vector<std::string>{"aW", "bW", "cW"}));
    // Of two country items that share a world id, the first takes the place and the second is
    // dropped. Repeats of an id the world lacks are both kept.
    EXPECT_EQ(merged(world, {{"b", "1"}, {"b", "2"}, {"d", "1"}, {"d", "2"}}, {}),
              (std::vector<std::string>{"aW", "b1", "cW", "d1", "d2"}));
}

TEST(CountryContent, FolderAndNotice) {
    using N = CountryContent::Notice;
    const std::vector<std::string> known = {"fr", "be"};
    // The lookup ignores case and answers in the spelling of the known list, so FR finds fr.
    EXPECT_EQ(CountryContent::folder("FR", known), "fr");
    EXPECT_EQ(CountryContent::folder("de", known), std::nullopt);
    EXPECT_EQ(CountryContent::folder(std::nullopt, known), std::nullopt);
    EXPECT_EQ(CountryContent::notice(std::nullopt, known), (N{N::Kind::chooseCountry, ""}));
    EXPECT_EQ(CountryContent::notice("Be", known), (N{N::Kind::none, ""}));
    // The notice carries the country code as the reader has it, not in lower case.
    EXPECT_EQ(CountryContent::notice("DE", known), (N{N::Kind::noData, "DE"}));
}

} // namespace
} // namespace norvalle
