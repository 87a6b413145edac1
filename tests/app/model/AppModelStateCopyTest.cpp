// The copy of the state the model hands its sync driver: made off the interface thread
// once per revision, of the state at that revision, awaited before any change, and
// readable after the model is gone.
#include "tests/app/model/AppModelFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

constexpr const char* benchStamp = "2025-03-14T09:00:00.000Z";

class AppModelStateCopy : public AppModelFixture {
public:
    // A book large enough that its copy is still under way when the test goes on.
    static GlobalState book(int things) {
        GlobalState state;
        for (int number = 0; number < things; ++number) {
            const std::string id = "t-" + std::to_string(number);
            const std::string title = "Thing " + std::to_string(number);
            Tracker thing = ActionFixture::thing(id.c_str(), title.c_str(), Schedule::once());
            state.trackers.emplace(thing.id, Stamped<Tracker>(thing, benchStamp, "mac-bench"));
        }
        return state;
    }

    void retitle(const std::string& id, const std::string& title) {
        model->commit([&](GlobalState& state, const std::string& at, const std::string& device) {
            Tracker thing = state.trackers.at(id).value;
            thing.title = title;
            state.trackers.insert_or_assign(id, Stamped<Tracker>(thing, at, device));
        });
    }
};

TEST_F(AppModelStateCopy, AsksAtOneRevisionShareOneCopyOfThatRevisionsState) {
    makeModel();
    model->setState(book(200));
    const SyncDriver::StateCopy first = syncChanges.currentState();
    const SyncDriver::StateCopy second = syncChanges.currentState();
    EXPECT_EQ(first.get(), second.get()) << "one copy for both asks";
    EXPECT_EQ(*first.get(), model->state());

    retitle("t-7", "Renamed");
    const SyncDriver::StateCopy third = syncChanges.currentState();
    EXPECT_NE(third.get(), first.get()) << "a new revision, a new copy";
    EXPECT_EQ(*third.get(), model->state());
    EXPECT_EQ(first.get()->trackers.at("t-7").value.title, "Thing 7");
}

// Whichever way the state changes, the change waits for the copy under way, which
// keeps the state as it stood when asked.
TEST_F(AppModelStateCopy, AChangeWaitsForTheCopyUnderWayWhichKeepsTheStateBefore) {
    const std::vector<std::pair<const char*, std::function<void(AppModel&)>>> changes{
        {"an edit of one line", [this](AppModel&) { retitle("t-3", "Edited while copied"); }},
        {"a whole state set", [](AppModel& changed) { changed.setState(GlobalState{}); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        makeModel();
        model->setState(book(5000));
        const GlobalState before = model->state();
        const SyncDriver::StateCopy copy = syncChanges.currentState();
        change(*model);
        EXPECT_FALSE(model->state() == before);
        EXPECT_EQ(*copy.get(), before);
        EXPECT_EQ(*syncChanges.currentState().get(), model->state());
    }
}

TEST_F(AppModelStateCopy, AModelGoneWithACopyUnderWayLeavesTheCopyWhole) {
    makeModel();
    model->setState(book(5000));
    const GlobalState before = model->state();
    const SyncDriver::StateCopy copy = syncChanges.currentState();
    model.reset();
    EXPECT_EQ(*copy.get(), before);
}

TEST_F(AppModelStateCopy, TheDriverAsksWhetherTheStateIsEmptyWithoutACopy) {
    makeModel();
    model->setState(GlobalState{});
    EXPECT_TRUE(syncChanges.isStateEmpty());
    model->setState(book(1));
    EXPECT_FALSE(syncChanges.isStateEmpty());
}

} // namespace
} // namespace norvalle
