// Which copy links a copy pass is given and how its answer is merged back.
#include "app/model/calendar/CopyLinkBookkeeping.hpp"

#include "tests/support/Day.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Checks how links are selected for a calendar copy pass and how its answer is merged back, on
// plain maps and without running a pass. One test compares the ids selected from one stored set
// under three scopes. The other sets aside the links a pass was not handed and merges the reported
// ones into them. Helper links differ only in their local id, so that id tells a replaced link
// from an old one.
CopyPass::Link linkTo(const char* localId) {
    return CopyPass::Link{localId, "cal", std::nullopt, std::nullopt, std::nullopt};
}

GlobalState stateWithEvents(const std::map<std::string, const char*>& starts) {
    GlobalState state;
    for (const auto& [id, start] : starts) {
        Event event;
        event.id = id;
        event.title = id;
        event.startDate = day(start);
        event.endDate = day(start);
        state.events.insert_or_assign(id,
                                      Stamped<Event>(event, "2025-03-01T08:00:00.000Z", "mac-a"));
    }
    return state;
}

TEST(CopyLinkBookkeeping, APassIsGivenThePendingLinksAndThoseItLooksAt) {
    const CopyPass::Links stored{{"deleted", linkTo("c1")},
                                 {"yesterday", linkTo("c2")},
                                 {"two-days-ago", linkTo("c3")},
                                 {"queued", linkTo("c4")},
                                 {"changed", linkTo("c5")}};
    // With the cutoff at 2025-03-13, an event on that very day belongs to a full pass and one on
    // the 12th does not. The January events get in only by being pending or in the changed set,
    // and "deleted" has no event at all.
    const GlobalState state = stateWithEvents({{"yesterday", "2025-03-13"},
                                               {"two-days-ago", "2025-03-12"},
                                               {"queued", "2025-01-01"},
                                               {"changed", "2025-01-01"}});
    const std::map<std::string, std::string> pending{{"queued", "cal"}};
    const CalendarDate cutoff = day("2025-03-13");
    struct Case {
        const char* name;
        // No value asks for a full pass; an empty set means nothing changed and leaves only the
        // pending links.
        std::optional<EventIdSet> changed;
        std::set<std::string> handed;
    } cases[] = {
        {"a full pass", std::nullopt, {"deleted", "yesterday", "queued"}},
        {"changed events", EventIdSet{"changed"}, {"changed", "queued"}},
        {"no changed event", EventIdSet{}, {"queued"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> handed;
        for (const auto& [id, link] : linksForCopyPass(stored, pending, c.changed, state, cutoff))
            handed.insert(id);
        EXPECT_EQ(handed, c.handed);
    }
}

TEST(CopyLinkBookkeeping, LinksNotGivenStayGivenOnesAreReplacedOrDropped) {
    const CopyPass::Links stored{
        {"kept", linkTo("c1")}, {"returned", linkTo("c2")}, {"dropped", linkTo("c3")}};
    const CopyPass::Links handed{{"returned", linkTo("c2")}, {"dropped", linkTo("c3")}};
    const CopyPass::Links reported{{"returned", linkTo("c2-moved")}, {"new", linkTo("c4")}};
    // "dropped" was handed over but not reported, so it goes; "kept" was never handed over, so its
    // absence from the report does not remove it.
    const CopyPass::Links merged = mergeCopyLinks(linksOutsideCopyPass(stored, handed), reported);
    EXPECT_EQ(merged, (CopyPass::Links{{"kept", linkTo("c1")},
                                       {"returned", linkTo("c2-moved")},
                                       {"new", linkTo("c4")}}));
    EXPECT_EQ(linksOutsideCopyPass(stored, {}), stored);
    EXPECT_TRUE(copyLinksEqual(stored, stored));
    EXPECT_FALSE(copyLinksEqual(stored, merged));
}

} // namespace
} // namespace norvalle
