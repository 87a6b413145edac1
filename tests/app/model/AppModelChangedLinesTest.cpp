// What the model tells its sync driver of its state's writes: the lines written since a
// revision the driver saw, through each way the state changes, and the records of
// given things.
#include "core/journal/BookLine.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/core/merge/MergeFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;

constexpr const char* stamp = "2025-03-14T09:00:00.000Z";
constexpr const char* device = "mac-0000bbbb";

class AppModelChangedLines : public AppModelFixture {
public:
    // Three things: t1 with an open and a done occurrence and an anchor, t2 with an
    // open occurrence and an anchor, t3 alone; a setting and a tombstone beside them.
    // A merge leaves it as it is, so that a received state is merged line by line.
    static GlobalState book() {
        GlobalState state;
        for (const char* id : {"t1", "t2", "t3"})
            state.trackers.emplace(
                id,
                Stamped<Tracker>(ActionFixture::thing(id, id, Schedule::once()), stamp, device));
        state.occurrences.emplace("o1", openOccurrence("o1", "t1", stamp, device));
        state.occurrences.emplace("o2", doneOccurrence("o2", "t1", stamp, device));
        state.occurrences.emplace("o3", openOccurrence("o3", "t2", stamp, device));
        state.anchors.emplace("a1", anchor("t1", "start"));
        state.anchors.emplace("a2", anchor("t2", "start"));
        state.settings.emplace("share.name", setting("Ann", stamp, device));
        state.tombstones.emplace("trackers/t9", Tombstone{stamp, device});
        return state;
    }

    static Stamped<AnchorRecord> anchor(const char* thingId, const char* key) {
        return Stamped<AnchorRecord>(AnchorRecord{thingId, key, CalendarDate::parse("2025-02-01")},
                                     stamp, device);
    }

    // A state of the book, with the verdict that it is settled told.
    void startFromBook() {
        model->setState(book());
        model->receive(GlobalState());
    }

    SyncDriver::LinesSince since(std::optional<std::int64_t> revision) {
        return syncChanges.changedLines(revision);
    }

    void retitleScoped(const std::string& id, const std::string& title) {
        model->commit(Commit::ScopedBody{
            {"trackers/" + id},
            [&](GlobalState& state, const std::string& at, const std::string& by) {
                Tracker thing = state.trackers.at(id).value;
                thing.title = title;
                state.trackers.insert_or_assign(id, Stamped<Tracker>(thing, at, by));
            }});
    }

    // A state received with a later title of the thing.
    static GlobalState retitledElsewhere(const char* id, const char* title) {
        GlobalState incoming;
        incoming.trackers.emplace(
            id, Stamped<Tracker>(ActionFixture::thing(id, title, Schedule::once()),
                                 "2025-03-14T09:30:00.000Z", "mac-0000cccc"));
        return incoming;
    }

    // What the driver is told since `revision` reads as told: the model's revision now,
    // and the lines the state holds under the keys told.
    void expectTold(std::int64_t revision, const std::optional<LineKeys>& keys) {
        const SyncDriver::LinesSince told = since(revision);
        EXPECT_EQ(told.revision, model->stateRevision());
        EXPECT_EQ(told.keys, keys);
        EXPECT_EQ(told.lines, keys ? restricted(model->state(), *keys) : GlobalState());
    }
};

TEST_F(AppModelChangedLines, EachWayTheStateChangesTellsItsLinesOrThatItWasSetWhole) {
    struct Case {
        const char* path;
        std::function<void(AppModel&)> change;
        std::optional<LineKeys> keys;
    };
    const std::vector<Case> cases{
        {"a scoped commit", [this](AppModel&) { retitleScoped("t1", "Plants"); },
         LineKeys{"trackers/t1"}},
        {"a plain commit, with the keys it touched",
         [](AppModel& model) {
             model.commit([](GlobalState& state, const std::string& at, const std::string& by) {
                 Tracker thing = state.trackers.at("t2").value;
                 thing.title = "Bins";
                 state.trackers.insert_or_assign("t2", Stamped<Tracker>(thing, at, by));
                 state.anchors.erase("a2");
                 state.settings.insert_or_assign("week.start", Stamped<std::string>("1", at, by));
             });
         },
         LineKeys{"trackers/t2", "anchors/a2", "settings/week.start"}},
        {"a plain commit that changes nothing",
         [](AppModel& model) {
             model.commit([](GlobalState&, const std::string&, const std::string&) {});
         },
         LineKeys{}},
        {"a received state merged line by line",
         [](AppModel& model) { model.receive(retitledElsewhere("t3", "Windows")); },
         LineKeys{"trackers/t3"}},
        {"a received state merged whole",
         [](AppModel& model) {
             GlobalState incoming = retitledElsewhere("t3", "Windows");
             incoming.otherMembers.emplace("future", JSONValue(1));
             model.receive(incoming);
         },
         std::nullopt},
        {"a state set whole", [](AppModel& model) { model.setState(book()); }, std::nullopt},
        {"deleted lines put back",
         [](AppModel& model) {
             GlobalState held;
             held.trackers.emplace(
                 "t9", Stamped<Tracker>(ActionFixture::thing("t9", "Back", Schedule::once()), stamp,
                                        device));
             model.putBack({"trackers/t9"}, held);
         },
         std::nullopt},
        {"the book erased", [](AppModel& model) { ASSERT_TRUE(model.eraseBook()); }, std::nullopt},
    };
    makeModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        startFromBook();
        const std::int64_t before = model->stateRevision();
        c.change(*model);
        ASSERT_GT(model->stateRevision(), before);
        expectTold(before, c.keys);
        expectTold(model->stateRevision(), LineKeys{});
    }
}

TEST_F(AppModelChangedLines, KeysGatherOverEditsUntilAStateIsSetWhole) {
    makeModel();
    startFromBook();
    const std::int64_t start = model->stateRevision();
    retitleScoped("t1", "Plants");
    model->receive(retitledElsewhere("t2", "Bins"));
    retitleScoped("t1", "Plants again");
    expectTold(start, LineKeys{"trackers/t1", "trackers/t2"});

    const std::int64_t beforeWhole = model->stateRevision();
    model->setState(model->state());
    const std::int64_t whole = model->stateRevision();
    retitleScoped("t3", "Windows");
    expectTold(beforeWhole, std::nullopt);
    expectTold(whole, LineKeys{"trackers/t3"});
}

// An edit that fails half-way may have written any of its lines, still at the same
// revision: they are told to an ask at that revision.
TEST_F(AppModelChangedLines, TheLinesOfAFailedEditAreToldAtItsRevision) {
    makeModel();
    startFromBook();
    const std::int64_t before = model->stateRevision();
    EXPECT_THROW(model->editState({"trackers/t1", "trackers/t2"},
                                  [](GlobalState& state) {
                                      state.trackers.at("t1").value.title = "Half-written";
                                      throw std::runtime_error("edit failed");
                                  }),
                 std::runtime_error);
    ASSERT_EQ(model->stateRevision(), before);
    expectTold(before, LineKeys{"trackers/t1", "trackers/t2"});
}

TEST_F(AppModelChangedLines, MoreLinesThanTheBoundAreToldAsAWholeState) {
    makeModel();
    startFromBook();
    const std::int64_t before = model->stateRevision();
    model->commit([](GlobalState& state, const std::string& at, const std::string& by) {
        for (std::size_t number = 0; number <= StateChanges::keyBound; ++number)
            state.settings.insert_or_assign("s" + std::to_string(number),
                                            Stamped<std::string>("on", at, by));
    });
    expectTold(before, std::nullopt);
    const std::int64_t after = model->stateRevision();
    retitleScoped("t1", "Plants");
    expectTold(after, LineKeys{"trackers/t1"});
}

// No revision, the state read from the book at start and a revision of a model before
// this one cannot be told apart from a whole state.
TEST_F(AppModelChangedLines, WithoutARevisionOfThisStateNoKeysAreTold) {
    makeModel();
    model->commit(
        [](GlobalState& state, const std::string&, const std::string&) { state = book(); });
    makeModel();
    ASSERT_EQ(model->state().trackers.size(), 3U);
    const std::int64_t now = model->stateRevision();
    for (const std::optional<std::int64_t> revision :
         {std::optional<std::int64_t>(), std::optional<std::int64_t>(0),
          std::optional<std::int64_t>(now + 1)}) {
        const SyncDriver::LinesSince told = since(revision);
        EXPECT_EQ(told.revision, now);
        EXPECT_EQ(told.keys, std::nullopt);
        EXPECT_EQ(told.lines, GlobalState());
    }
}

TEST_F(AppModelChangedLines, ThingLinesHoldTheRecordsOfTheThingsAskedForOnly) {
    makeModel();
    model->setState(book());
    const GlobalState state = book();
    GlobalState expected;
    expected.trackers.insert(*state.trackers.find("t1"));
    expected.trackers.insert(*state.trackers.find("t3"));
    expected.occurrences.insert(*state.occurrences.find("o1"));
    expected.occurrences.insert(*state.occurrences.find("o2"));
    expected.anchors.insert(*state.anchors.find("a1"));
    EXPECT_EQ(syncChanges.thingLines({"t1", "t3"}), expected);
    EXPECT_EQ(syncChanges.thingLines({"t2"}).occurrences.size(), 1U);
    EXPECT_EQ(syncChanges.thingLines({"unknown", "t9"}), GlobalState());
    EXPECT_EQ(syncChanges.thingLines({}), GlobalState());
}

} // namespace
} // namespace norvalle
