// One sheet handing over to the next: the next sheet opens 0.35 s later on the model's
// clock, each hand-over on its own.
#include "tests/app/model/AppModelFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using std::chrono::milliseconds;

// Runs on the fixture's hand-driven clock, so a hand-over fires only when a test advances the time
// far enough.
class AppModelHandOvers : public AppModelFixture {};

TEST_F(AppModelHandOvers, TheNextSheetOpensOnceTheFirstHasHadItsTimeToClose) {
    struct Case {
        const char* name;
        std::function<void(AppModel&)> handOver;
        std::function<bool(const AppSession&)> opened;
    } cases[] = {
        {"the event editor's booking row: the thing's detail",
         [](AppModel& m) { m.openThingAfterEventSheet("t-1"); },
         [](const AppSession& s) { return s.selectedTrackerId() == "t-1"; }},
        {"the article's suggestion: the add sheet on it",
         [](AppModel& m) { m.openSuggestionAfterArticleSheet("flu"); },
         [](const AppSession& s) { return s.isAdding() && s.pendingSuggestionId() == "flu"; }},
        {"the article's thing, whose detail is open: no question left open",
         [](AppModel& m) { m.openThingAfterArticleSheet("t-0"); },
         [](const AppSession& s) {
             // t-0 is selected before the hand-over, so the selection alone would hold at once;
             // the cleared question is what shows that the hand-over ran.
             return s.selectedTrackerId() == "t-0" && s.thingQuestion() == std::nullopt;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeModel();
        // Set before each hand-over so that all three checks start out false: t-0 is not t-1, and
        // the share question is still open.
        model->session().setSelectedTrackerId("t-0");
        model->session().setThingQuestion(ThingQuestion::share);
        c.handOver(*model);
        // 349 ms and then 1 ms more pin the delay to exactly 350 ms: a shorter one fails the first
        // check, a longer one the second.
        clock.advance(milliseconds(349));
        EXPECT_FALSE(c.opened(model->session())) << "the first sheet is still closing";
        clock.advance(milliseconds(1));
        EXPECT_TRUE(c.opened(model->session()));
    }
}

TEST_F(AppModelHandOvers, EachHandOverWaitsOnItsOwnAndNoneOutlivesTheModel) {
    makeModel();
    std::vector<std::string> opened;
    model->afterSheetCloses([&opened] { opened.push_back("first"); });
    clock.advance(milliseconds(200));
    // Asked at 200 ms, this one is due at 550 ms, while the first stays due at 350 ms. The steps
    // of 150 and 200 ms land on those two moments, so a single timer restarted by the second call
    // would fail the first check.
    model->afterSheetCloses([&opened] { opened.push_back("second"); });
    clock.advance(milliseconds(150));
    EXPECT_EQ(opened, std::vector<std::string>{"first"});
    clock.advance(milliseconds(200));
    EXPECT_EQ(opened, (std::vector<std::string>{"first", "second"}));

    // Waits past its 350 ms with the model gone; a callback still run would make the size 3.
    model->afterSheetCloses([&opened] { opened.push_back("after the model"); });
    model.reset();
    clock.advance(milliseconds(500));
    EXPECT_EQ(opened.size(), 2u);
}

} // namespace
} // namespace norvalle
