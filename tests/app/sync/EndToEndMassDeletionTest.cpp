// Most of a book deleted on one model: the deletion is held until the user answers; put
// back, the things return everywhere; confirmed, the other model loses them too.
#include "tests/app/sync/TwoModels.hpp"

namespace norvalle {
namespace {

using std::chrono::seconds;

class EndToEndMassDeletion : public TwoModels {
public:
    ModelDevice& first = addModel("machine-one");
    ModelDevice& second = addModel("machine-two");
    std::vector<std::string> ids;

    void SetUp() override {
        for (int n = 0; n < 30; ++n)
            ids.push_back("thing-" + std::to_string(n));
        joinBoth(first, second);
        putThings(first.model(), ids);
        run(seconds(30));
        comeBackTo(second);
        ASSERT_EQ(second.model().state().trackers.size(), 30u);
    }

    // The first model deletes 25 of the 30 things, one by one, and its change pass runs.
    void deleteMost() {
        for (int n = 0; n < 25; ++n)
            first.model().deleteThing(ids[n]);
        run(seconds(30));
    }

    void answer(bool send) {
        bool answered = false;
        first.sync().answerMassDeletion(send, [&answered] { answered = true; });
        ASSERT_TRUE(waitUntil([&answered] { return answered; }));
        settleAll();
    }
};

TEST_F(EndToEndMassDeletion, AHeldDeletionIsPutBackThenSentWhenConfirmed) {
    deleteMost();
    ASSERT_TRUE(first.sync().massDeletion().has_value()) << "held for the user";
    EXPECT_EQ(first.model().cloud().shownNotice()->kind, SyncNotice::Kind::massDeletion);
    EXPECT_EQ(first.model().state().trackers.size(), 5u);
    EXPECT_EQ(accountState().trackers.size(), 30u) << "nothing was sent";
    EXPECT_FALSE(first.model().cloud().pushAtQuit([] {})) << "no push while a deletion is held";

    answer(false);
    EXPECT_EQ(first.sync().massDeletion(), std::nullopt);
    EXPECT_EQ(first.model().state().trackers.size(), 30u) << "put back";
    EXPECT_EQ(accountState().trackers.size(), 30u);
    comeBackTo(second);
    EXPECT_EQ(second.model().state().trackers.size(), 30u);
    EXPECT_EQ(text(first.model().state()), text(second.model().state()));

    deleteMost();
    ASSERT_TRUE(first.sync().massDeletion().has_value()) << "held again";
    answer(true);
    EXPECT_EQ(first.sync().massDeletion(), std::nullopt);
    EXPECT_EQ(first.model().state().trackers.size(), 5u);
    EXPECT_EQ(accountState().trackers.size(), 5u) << "sent once confirmed";
    comeBackTo(second);
    EXPECT_EQ(second.model().state().trackers.size(), 5u);
    EXPECT_EQ(text(first.model().state()), text(second.model().state()));
}

} // namespace
} // namespace norvalle
