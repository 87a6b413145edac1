// Two models of one account edit, delete, go offline and quit; in the end both models,
// their reopened books and the account hold the same state.
#include "tests/app/sync/TwoModels.hpp"
#include "tests/support/SQLiteProbe.hpp"

namespace norvalle {
namespace {

using std::chrono::seconds;

class EndToEndMerge : public TwoModels {
public:
    ModelDevice& first = addModel("machine-one");
    ModelDevice& second = addModel("machine-two");

    // Both models, both books read afresh and the account hold one state.
    void expectAllEqual() {
        const std::string state = text(first.model().state());
        EXPECT_EQ(text(second.model().state()), state);
        EXPECT_EQ(text(accountState()), state);
        first.open();
        second.open();
        EXPECT_EQ(text(first.model().state()), state) << "the first book, reopened";
        EXPECT_EQ(text(second.model().state()), state) << "the second book, reopened";
        settleAll();
    }
};

TEST_F(EndToEndMerge, BothEditOneThingAndOneDeletesAnother) {
    joinBoth(first, second);
    putThings(first.model(), {"a", "b", "c"});
    run(seconds(30));
    comeBackTo(second);
    ASSERT_EQ(second.model().state().trackers.size(), 3u);

    rename(first.model(), "a", "From the first");
    clock.advance(seconds(1));
    rename(second.model(), "a", "From the second");
    second.model().deleteThing("b");
    run(seconds(30));
    comeBackTo(first);

    const GlobalState& state = first.model().state();
    EXPECT_EQ(state.trackers.at("a").value.title, "From the second") << "the later edit wins";
    EXPECT_FALSE(state.trackers.contains("b"));
    EXPECT_TRUE(state.tombstones.contains("trackers/b"));
    EXPECT_TRUE(state.trackers.contains("c"));
    EXPECT_EQ(first.sync().lastError(), std::nullopt);
    EXPECT_EQ(second.sync().lastError(), std::nullopt);
    expectAllEqual();
}

TEST_F(EndToEndMerge, AModelOfflineCatchesUpWhenTheNetworkIsBack) {
    joinBoth(first, second);
    second.network.report(false);
    putThings(first.model(), {"a"});
    putThings(second.model(), {"b"});
    const auto passes = second.sync().passCount();
    service.clearRequests();
    run(seconds(600));
    EXPECT_EQ(second.sync().passCount(), passes) << "no pass without a network";
    EXPECT_TRUE(second.sync().dueOnNetwork());
    EXPECT_FALSE(second.model().state().trackers.contains("a"));

    second.network.report(true);
    settleAll();
    EXPECT_EQ(second.sync().passCount(), passes + 1);
    EXPECT_EQ(second.sync().lastReason(), SyncReason::network);
    EXPECT_TRUE(second.model().state().trackers.contains("a"));
    comeBackTo(first);
    EXPECT_TRUE(first.model().state().trackers.contains("b"));
    expectAllEqual();
}

TEST_F(EndToEndMerge, TheQuitPushReachesTheOtherModel) {
    joinBoth(first, second);
    putThings(first.model(), {"a"});
    bool pushed = false;
    ASSERT_TRUE(first.model().cloud().pushAtQuit([&pushed] { pushed = true; }));
    ASSERT_TRUE(waitUntil([&pushed] { return pushed; }));
    const std::string atQuit = text(first.model().state());
    first.close();

    comeBackTo(second);
    EXPECT_TRUE(second.model().state().trackers.contains("a"));
    EXPECT_EQ(text(second.model().state()), atQuit);
    first.open();
    EXPECT_EQ(text(first.model().state()), atQuit) << "the report was stored in the book";
    settleAll();
    bool again = false;
    EXPECT_FALSE(first.model().cloud().pushAtQuit([&again] { again = true; }))
        << "nothing is left to push";
    expectAllEqual();
}

TEST_F(EndToEndMerge, AQuitDuringAPassPushesWhatThePassLeftUnsent) {
    joinBoth(first, second);
    // The change pass is slow to read the journal: the quit comes while it runs.
    service.addFault({.method = "GET", .path = "journal", .stall = std::chrono::milliseconds(300)});
    putThings(first.model(), {"a"});
    clock.advance(seconds(20));
    ASSERT_TRUE(first.sync().isRunning());
    putThings(first.model(), {"b"});
    bool pushed = false;
    ASSERT_TRUE(first.model().cloud().pushAtQuit([&pushed] { pushed = true; }));
    ASSERT_TRUE(waitUntil([&pushed] { return pushed; }));
    first.close();

    comeBackTo(second);
    EXPECT_TRUE(second.model().state().trackers.contains("a"));
    EXPECT_TRUE(second.model().state().trackers.contains("b"));
    first.open();
    expectAllEqual();
}

// How a thing's line of the book is damaged: an SQL expression over its stored text.
struct LineDamage {
    const char* name;
    const char* damaged;
};

class EndToEndMergeOfDamagedLine : public EndToEndMerge,
                                   public ::testing::WithParamInterface<LineDamage> {};

// A line of the book damaged while the program was closed is not read, and so never
// sent as a deletion: the user is told, the account and the other model keep the thing,
// and the account's copy takes the damaged line's place.
TEST_P(EndToEndMergeOfDamagedLine, ALineThatDoesNotReadIsNeverSentAsADeletion) {
    joinBoth(first, second);
    putThings(first.model(), {"a", "b"});
    run(seconds(30));
    comeBackTo(second);
    ASSERT_TRUE(second.model().state().trackers.contains("a"));
    first.close();
    SQLiteProbe(first.temp / "Norvalle" / "book.sqlite")
        .run(std::string("UPDATE line SET book = ") + GetParam().damaged +
             " WHERE tbl = 'trackers' AND id = 'a'");

    first.open();
    ASSERT_TRUE(first.model().toast().has_value());
    EXPECT_EQ(first.model().toast()->message,
              "One entry in the book could not be read. It is kept as it is.");
    EXPECT_FALSE(first.model().state().trackers.contains("a"));
    EXPECT_FALSE(first.model().state().opaque.contains("trackers"));
    rename(first.model(), "b", "Renamed");
    run(seconds(30));
    comeBackTo(first);
    comeBackTo(second);

    EXPECT_FALSE(first.model().state().tombstones.contains("trackers/a"));
    EXPECT_TRUE(second.model().state().trackers.contains("a"));
    EXPECT_EQ(second.model().state().trackers.at("b").value.title, "Renamed");
    EXPECT_TRUE(accountState().trackers.contains("a"));
    EXPECT_TRUE(first.model().state().trackers.contains("a")) << "the account's copy";
    expectAllEqual();
}

INSTANTIATE_TEST_SUITE_P(
    Damages, EndToEndMergeOfDamagedLine,
    ::testing::Values(LineDamage{"StampName", R"(replace(book, '"updatedBy"', '"updAtedBy"'))"},
                      LineDamage{"ValueName", R"(replace(book, '"value"', '"walue"'))"}),
    [](const ::testing::TestParamInfo<LineDamage>& info) { return info.param.name; });

} // namespace
} // namespace norvalle
