// A thing shared by link through the model, as the share form does it: refused while
// signed out, then made with the typed name and recipient, published by the sharing
// pass and withdrawn through the model's driver.
#include "tests/app/sync/TwoModels.hpp"

namespace norvalle {
namespace {

using std::chrono::seconds;
using ShareAnswer = std::variant<SharedLink, CloudError>;

class EndToEndSharing : public TwoModels {
public:
    ModelDevice& first = addModel("machine-one");

    // Shares the thing through the model and waits for the answer.
    static ShareAnswer share(AppModel& model, const std::string& thingId,
                             const std::string& recipient, const std::string& name) {
        std::optional<ShareAnswer> answer;
        model.shareThing(thingId, recipient, name,
                         [&answer](ShareAnswer given) { answer = std::move(given); });
        EXPECT_TRUE(waitUntil([&answer] { return answer.has_value(); }));
        return answer.value_or(CloudError("no_answer", 0));
    }
};

TEST_F(EndToEndSharing, TheModelSharesAThingAndTheDriverWithdrawsItsLink) {
    AppModel& model = first.model();
    putThings(model, {"a"}, "Water");
    const ShareAnswer refused = share(model, "a", "Bea", "Ada");
    ASSERT_TRUE(std::holds_alternative<CloudError>(refused));
    EXPECT_EQ(model.shareErrorMessage(std::get<CloudError>(refused)),
              "Turn on backup to share a thing.");
    const auto requests = service.requests();
    EXPECT_TRUE(std::none_of(requests.begin(), requests.end(), [](const auto& request) {
        return request.path == "shares";
    })) << "no request while signed out";

    signUp(first);
    int told = 0;
    QObject::connect(&model, &AppModel::sharedLinksChanged, [&told] { ++told; });
    const ShareAnswer made = share(model, "a", " Bea\n", " Ada ");
    ASSERT_TRUE(std::holds_alternative<SharedLink>(made));
    const SharedLink link = std::get<SharedLink>(made);
    EXPECT_EQ(link.recipient, "Bea");
    EXPECT_EQ(model.shareName(), "Ada");
    EXPECT_EQ(model.sharedLinks("a"), std::vector<SharedLink>{link});
    EXPECT_EQ(model.sharedWithText("a"), "Bea");
    EXPECT_GE(told, 1);

    run(seconds(2));
    const auto card = service.card(email, "a");
    ASSERT_TRUE(card.has_value()) << "the pass after the link published the card";
    EXPECT_NE(card->find("Ada"), std::string::npos) << "shared by the typed name";

    ASSERT_EQ(await([&](auto done) { model.cloud().stopSharing(link, done); }), std::nullopt);
    EXPECT_TRUE(model.sharedLinks("a").empty());
    EXPECT_EQ(model.sharedWithText("a"), std::nullopt);
}

} // namespace
} // namespace norvalle
