#include "core/merge/Merge.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/core/merge/MergeFixtures.hpp"
#include "tests/core/merge/RandomStates.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;

class AppModelReceive : public AppModelFixture {
protected:
    static Stamped<Tracker> thing(const char* id, const char* title, const char* at) {
        Tracker tracker;
        tracker.id = id;
        tracker.title = title;
        return Stamped<Tracker>(tracker, at, "mac-0000aaaa");
    }
};

// The model keeps its verdict on whether its state is one a merge leaves as it is
// through its own edits; a received state is then merged as a merge of the whole
// states would, whether the received lines touch what the edit unsettled or not.
TEST_F(AppModelReceive, AfterAnEditThatUnsettlesTheStateTheMergeIsTheWholeOne) {
    struct Case {
        const char* reason;
        std::string editedKey;
        std::function<void(GlobalState&)> edit;
        const char* receivedThing;
    };
    const auto secondOpenOccurrence = [](GlobalState& state) {
        state.occurrences.emplace("o3",
                                  openOccurrence("o3", "t1", "2025-03-14T09:00:00.003Z", "mac-a"));
    };
    const auto tombstoneBesideThing = [](GlobalState& state) {
        state.tombstones["trackers/t1"] = Tombstone{"2025-03-14T09:00:00.003Z", "mac-a"};
    };
    const std::vector<Case> cases{
        {"two open occurrences of the received thing", "occurrences/o3", secondOpenOccurrence,
         "t1"},
        {"two open occurrences of another thing", "occurrences/o3", secondOpenOccurrence, "t2"},
        {"the received thing beside its tombstone", "trackers/t1", tombstoneBesideThing, "t1"},
        {"another thing beside its tombstone", "trackers/t1", tombstoneBesideThing, "t2"},
    };
    makeModel();
    for (const Case& c : cases) {
        GlobalState settled;
        settled.trackers.emplace("t1", thing("t1", "Plants", "2025-03-14T09:00:00.001Z"));
        settled.trackers.emplace("t2", thing("t2", "Bins", "2025-03-14T09:00:00.001Z"));
        settled.occurrences.emplace(
            "o1", openOccurrence("o1", "t1", "2025-03-14T09:00:00.001Z", "mac-a"));
        settled.occurrences.emplace(
            "o2", openOccurrence("o2", "t2", "2025-03-14T09:00:00.001Z", "mac-a"));
        model->setState(settled);
        model->receive(GlobalState()); // the verdict is told: settled
        model->editState({c.editedKey}, c.edit);
        const GlobalState own = model->state();

        GlobalState incoming;
        incoming.trackers.emplace(c.receivedThing, thing(c.receivedThing, "Edited elsewhere",
                                                         "2025-03-14T09:30:00.000Z"));
        model->receive(incoming);
        EXPECT_EQ(model->state(), Merge::mergeIncoming({own, incoming})) << c.reason;
        EXPECT_NE(model->state(), own) << c.reason;
    }
}

// A state set whole, or read from the book at start, has its verdict told off the
// model's thread; a receive after it merges as a merge of the whole states would, for
// settled states and unsettled ones in turn, so that a verdict left from the state
// before shows.
TEST_F(AppModelReceive, AfterAWholeStateIsSetAReceiveIsTheWholeMerge) {
    RandomStates random(20261213);
    makeModel();
    for (int round = 0; round < 300; ++round) {
        const GlobalState set = round % 2 ? Merge::merge({random.state()}) : random.state();
        if (round % 10 == 0) {
            model->commit([&set](GlobalState& state, const std::string&, const std::string&) {
                state = set;
            });
            model->stateStore().database.sync([](BookDatabase&) {});
            makeModel();
        } else {
            model->setState(set);
        }
        const GlobalState own = model->state();
        const GlobalState incoming = random.state();
        model->receive(incoming);
        ASSERT_EQ(model->state(), Merge::mergeIncoming({own, incoming})) << "round " << round;
    }
}

} // namespace
} // namespace norvalle
