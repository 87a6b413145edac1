/*
 * Checks two sets of pure functions over a hand-built Listing: which panel views hold a thing and
 * where the panel should turn, and how the pile groups its estimated things and picks the one in
 * focus. Each test fills a Lists, turns it into a Listing over six fixed entries, and passes the
 * current view and selection as plain arguments. An empty optional in a result means that nothing
 * is turned to or nothing is in focus.
 */
#include "app/model/agenda/PanelViews.hpp"
#include "app/model/agenda/PileSections.hpp"
#include "tests/app/model/state/ActionFixture.hpp"
#include "tests/support/Day.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Entries differ by id alone, since they share one interval schedule and an empty second member.
Entry entryOf(const char* id) {
    return {ActionFixture::thing(id, id, Schedule::interval(DateDuration::make(0, 1, 0, 0))), {}};
}

// A listing of things a ... f; the test fills the lists.
Listing listingOf(Lists lists) {
    std::vector<Entry> entries;
    // Any id outside these six, such as "z", "gone" or "lost" below, is listed without an entry.
    for (const char* id : {"a", "b", "c", "d", "e", "f"})
        entries.push_back(entryOf(id));
    return Listing::of(std::move(entries), std::move(lists), {}, {});
}

TEST(PanelViews, WhichViewsHoldAThingAndWhereThePanelTurns) {
    Lists lists;
    lists.done = {{"o-a", "a", day("2025-03-10"), false},
                  {"o-b", "b", day("2025-03-09"), false},
                  {"o-gone", "z", day("2025-03-08"), false}};
    // With these lists "a" is only done, "b" is done and planned, and "f" is in no list.
    lists.planned = {"b", "c"};
    lists.moment = {"d"};
    const Listing listing = listingOf(lists);
    const auto done = PanelViews::doneItems(listing);
    ASSERT_EQ(done.size(), 2u) << "a done time of an unknown thing is skipped";

    const auto onlyDone = PanelViews::containing("a", listing, done);
    EXPECT_THAT(onlyDone, ElementsAre(PanelView::done));
    EXPECT_EQ(PanelViews::revealed(onlyDone, PanelView::planned, false), std::nullopt)
        << "a thing only in the done list leaves the panel where it is";
    // Choosing a thing turns to the done view even without a done slot selected, where revealing
    // it does not.
    EXPECT_EQ(PanelViews::forChosen(onlyDone, PanelView::planned, false), PanelView::done);
    EXPECT_EQ(PanelViews::revealed(onlyDone, PanelView::planned, true), PanelView::done)
        << "unless a done slot is selected";

    const auto doneAndPlanned = PanelViews::containing("b", listing, done);
    EXPECT_THAT(doneAndPlanned, ElementsAre(PanelView::done, PanelView::planned));
    // The done view does not count for revealing while the flag is false, so "b" moves the panel
    // on to planned. Choosing "b" from the same view stays put, because done already holds it.
    EXPECT_EQ(PanelViews::revealed(doneAndPlanned, PanelView::done, false), PanelView::planned);
    EXPECT_EQ(PanelViews::forChosen(doneAndPlanned, PanelView::done, false), std::nullopt);
    EXPECT_THAT(PanelViews::elsewhere(doneAndPlanned, PanelView::toPlace),
                ElementsAre(PanelView::done, PanelView::planned));
    // One view that holds the thing is enough: the result is empty, although done holds "b" too.
    EXPECT_THAT(PanelViews::elsewhere(doneAndPlanned, PanelView::planned), IsEmpty());

    const auto nowhere = PanelViews::containing("f", listing, done);
    EXPECT_EQ(PanelViews::forChosen(nowhere, PanelView::planned, true), std::nullopt);
    EXPECT_EQ(PanelViews::revealed(nowhere, PanelView::planned, true), std::nullopt);
}

TEST(PanelViews, TheCurrentDoneItemPrefersTheSelectedSlotThenTheChosenItemThenTheFirst) {
    std::vector<PanelViews::DoneItem> items = {{"o-1", entryOf("a"), day("2025-03-10"), false},
                                               {"o-2", entryOf("a"), day("2025-03-01"), false},
                                               {"o-3", entryOf("b"), day("2025-03-05"), false}};
    EXPECT_EQ(PanelViews::currentDoneItemId("a", items, "o-2", "o-1"), "o-2");
    EXPECT_EQ(PanelViews::currentDoneItemId("a", items, "o-3", "o-2"), "o-2")
        << "a selected slot of another thing";
    // Both ids name the item of "b", so neither counts and the first item of "a" is taken.
    EXPECT_EQ(PanelViews::currentDoneItemId("a", items, "o-3", "o-3"), "o-1");
    EXPECT_EQ(PanelViews::currentDoneItemId("c", items, std::nullopt, std::nullopt), std::nullopt);
}

TEST(PileSections, SectionsHoldTheEstimatedThingsInTheComingOrder) {
    Lists lists;
    lists.coming.soon = {"a", "b"};
    // The order here is the reverse of the one in estimated, so the expected "d", "c" proves that
    // the coming list sets the order and estimated only filters.
    lists.coming.quarter = {"d", "c"};
    lists.coming.later = {};
    lists.estimated = {"c", "d"};
    const Listing listing = listingOf(lists);
    const auto sections = PileSections::sections(listing, englishTexts().phrases());
    ASSERT_EQ(sections.size(), 1u) << "soon holds nothing estimated; later is empty";
    EXPECT_EQ(sections[0].id, "quarter");
    EXPECT_EQ(sections[0].title, englishTexts().phrases().text("todo.group.quarter"));
    std::vector<std::string> ids;
    for (const Entry& entry : PileSections::estimatedEntries(sections))
        ids.push_back(entry.tracker().id);
    EXPECT_THAT(ids, ElementsAre("d", "c"));
    EXPECT_THAT(PileSections::sections(listingOf({}), englishTexts().phrases()), IsEmpty());
}

TEST(PileSections, TheFocusByView) {
    Lists lists;
    lists.moment = {"a", "b"};
    lists.planned = {"c"};
    const Listing listing = listingOf(lists);
    // The estimated entries reach focus as an argument of their own; the listing's estimated list
    // stays empty here.
    const std::vector<Entry> estimated = {entryOf("d")};
    // Without a choice, toPlace falls back to the first of moment, unless something is selected. A
    // choice counts only if the view's own list has it: "c" is planned, so under toPlace it gives
    // nothing rather than falling back to "a".
    struct Case {
        PanelView view;
        std::optional<std::string> chosen;
        bool selected;
        std::optional<std::string> focus;
    } cases[] = {
        {PanelView::toPlace, std::nullopt, false, "a"},
        {PanelView::toPlace, std::nullopt, true, std::nullopt},
        {PanelView::toPlace, "b", true, "b"},
        {PanelView::toPlace, "c", false, std::nullopt},
        {PanelView::planned, std::nullopt, false, std::nullopt},
        {PanelView::planned, "c", false, "c"},
        {PanelView::planned, "a", false, std::nullopt},
        {PanelView::estimated, "d", false, "d"},
        {PanelView::done, "a", false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PileSections::focus(c.view, listing, estimated, c.chosen, c.selected), c.focus)
            << textOf(c.view) << " " << c.chosen.value_or("-");
    EXPECT_EQ(PileSections::focus(PanelView::toPlace, listingOf({}), {}, std::nullopt, false),
              std::nullopt);
}

TEST(PileSections, TheFocusPassesOverListedIdsWithoutAnEntry) {
    Lists lists;
    // "b" stands before "a" here but after it among the entries, so the fallback to "b" follows
    // the list's order. Choosing "gone" gives nothing, not the next entry.
    lists.moment = {"gone", "b", "a"};
    lists.planned = {"lost"};
    const Listing listing = listingOf(lists);
    struct Case {
        PanelView view;
        std::optional<std::string> chosen;
        std::optional<std::string> focus;
    } cases[] = {
        {PanelView::toPlace, std::nullopt, "b"},
        {PanelView::toPlace, "gone", std::nullopt},
        {PanelView::toPlace, "a", "a"},
        {PanelView::planned, "lost", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PileSections::focus(c.view, listing, {}, c.chosen, false), c.focus)
            << textOf(c.view) << " " << c.chosen.value_or("-");
    Lists onlyGone;
    onlyGone.moment = {"gone"};
    EXPECT_EQ(PileSections::focus(PanelView::toPlace, listingOf(onlyGone), {}, std::nullopt, false),
              std::nullopt);
}

} // namespace
} // namespace norvalle
