// Sharing a thing by link through the model: the thing's links and their recipients
// from the driver's share memory, the request with the typed name and recipient, the
// text sent with a link and the failure shown.
#include "core/records/RecordEdits.hpp"
#include "tests/app/model/AppModelFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Plays the cloud's side by hand: links are put into the driver's saved account, and requests are
// read from, and answered through, the fixture's syncChanges.
class AppModelSharing : public AppModelFixture {
public:
    // The same time goes into each link, so an order seen in a result comes from the link's place
    // in the list and not from its stamp.
    static SharedLink link(const char* id, const char* thingId, const char* recipient) {
        return SharedLink{id, thingId, recipient, std::string("https://share.example/") + id,
                          "2025-03-14T09:00:00.000Z"};
    }

    // Replaces the whole saved account and adds nothing to the earlier one: links left out are
    // gone, and without an email the account has none. Going through the driver is what lets the
    // model hear of it.
    void saveLinks(std::vector<SharedLink> links, std::optional<std::string> email = {}) {
        SavedAccount saved;
        saved.email = std::move(email);
        saved.share = ShareMemory{3, {}, std::move(links)};
        syncChanges.driver->setSaved(std::move(saved));
    }

    // The edit captures the arguments by reference, which holds because commit has run it by the
    // time it returns.
    void putPerson(const char* contactId, const char* first, const char* last) {
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            putContact(state, Contact{contactId, first, last, std::nullopt, std::nullopt}, stamp,
                       device);
        });
    }

    std::optional<std::string> storedShareName() const { return model->shareName(); }
};

TEST_F(AppModelSharing, AThingsLinksAndTheirRecipientsComeFromTheSavedShareMemory) {
    makeModel();
    // Counted from before the first save, so each later number is a running total.
    int& told = count(&AppModel::sharedLinksChanged);
    EXPECT_TRUE(model->sharedLinks("t-1").empty());
    EXPECT_EQ(model->sharedWithText("t-1"), std::nullopt);

    const SharedLink ana = link("s-1", "t-1", "Ana");
    // Roy's link is on another thing and sits between the two of t-1, so the filter has to skip it
    // and still keep Ana before Bea.
    const SharedLink roy = link("s-2", "t-2", "Roy");
    const SharedLink bea = link("s-3", "t-1", "Bea");
    saveLinks({ana, roy, bea});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(model->sharedLinks("t-1"), (std::vector<SharedLink>{ana, bea}))
        << "in the order they were made";
    EXPECT_EQ(model->sharedWithText("t-1"), "Ana and Bea");
    EXPECT_EQ(model->sharedWithText("t-2"), "Roy");
    EXPECT_EQ(model->sharedWithText("t-3"), std::nullopt);

    // Only the email differs from the save before, so a save is told by comparing the links and
    // not by the fact of saving.
    saveLinks({ana, roy, bea}, "ada@example.org");
    EXPECT_EQ(told, 1) << "the links did not change";
    // Drops both links of t-1 and keeps t-2's: a change by removal is told as well, and t-1 is
    // back to having none.
    saveLinks({roy});
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(model->sharedLinks("t-1").empty());
}

TEST_F(AppModelSharing, SharingStoresANewTypedNameAndAsksForALinkForTheTrimmedRecipient) {
    // One model serves all the cases, so their order matters: the first stores "Ada", the next two
    // must leave it alone, and the last replaces it with "Ada L.".
    makeModel();
    struct Case {
        const char* name;
        const char* typedName;
        const char* typedRecipient;
        std::optional<std::string> shareName;
        // How far the sync change count rises in this case: 1 when a new name is stored, 0 when
        // the trimmed name is the stored one or is empty.
        int changes;
    } cases[] = {
        {"a name with spaces and a line break", " Ada \n", "Bea", "Ada", 1},
        {"the same name again", "Ada", " Bea\n", "Ada", 0},
        {"a name of only spaces", "   ", "Bea ", "Ada", 0},
        {"another name", "Ada L.", "\tBea", "Ada L.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count runs on across the cases, so each is measured as a difference.
        const int changesBefore = syncChanges.changes;
        std::optional<std::variant<SharedLink, CloudError>> answer;
        // The call only queues the request. The answer arrives later, when the test invokes the
        // callback kept in unansweredShares.
        model->shareThing(
            "t-1", c.typedRecipient, c.typedName,
            [&answer](std::variant<SharedLink, CloudError> given) { answer = given; });
        EXPECT_EQ(storedShareName(), c.shareName);
        EXPECT_EQ(syncChanges.changes - changesBefore, c.changes);
        // " Bea\n", "Bea " and "\tBea" all reach the driver as "Bea": spaces, tabs and line breaks
        // go from both ends.
        EXPECT_EQ(syncChanges.requests.back(), "createShare t-1 Bea");
        ASSERT_EQ(syncChanges.unansweredShares.size(), 1u);
        syncChanges.unansweredShares.front()(link("s-1", "t-1", "Bea"));
        // Taken off the queue so that the next case again finds exactly one request waiting.
        syncChanges.unansweredShares.pop_front();
        // Checks first that an answer came and then which kind it is, since std::get throws on the
        // other alternative.
        ASSERT_TRUE(answer && std::holds_alternative<SharedLink>(*answer));
        EXPECT_EQ(std::get<SharedLink>(*answer).id, "s-1");
    }
}

TEST_F(AppModelSharing, TheMessageNamesWhomTheThingIsFor) {
    makeModel();
    // The person has to be in the state before the message is asked for: the thing carries only
    // the id c-ana, and the name is looked up from it. The text uses "Ana" and leaves out "Lima".
    putPerson("c-ana", "Ana", "Lima");
    Tracker forAna = ActionFixture::thing("t-1", "Dentist", Schedule::once());
    forAna.contactId = "c-ana";
    // Has no contact, so the "for" part drops out of the sentence entirely.
    const Tracker mine = ActionFixture::thing("t-2", "Plants", Schedule::once());
    const std::string url = "https://share.example/s-1";
    EXPECT_EQ(model->shareMessage(forAna, url),
              "I'm sharing “Dentist” for Ana with you in Norvalle: https://share.example/s-1");
    EXPECT_EQ(model->shareMessage(mine, url),
              "I'm sharing “Plants” with you in Norvalle: https://share.example/s-1");
}

// The code decides and not the general idea of being signed out: "unauthenticated" with status 401
// gets the same text as a network failure, and only "not_signed_in" speaks of the backup.
TEST_F(AppModelSharing, OnlyASignedOutDeviceIsAskedToTurnOnTheBackup) {
    makeModel();
    struct Case {
        CloudError error;
        const char* text;
    } cases[] = {
        {CloudError("not_signed_in", 0), "Turn on backup to share a thing."},
        {CloudError::network(), "The share could not be prepared. Try again later."},
        {CloudError(CloudError::unexpectedCode, 0),
         "The share could not be prepared. Try again later."},
        {CloudError("unauthenticated", 401), "The share could not be prepared. Try again later."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model->shareErrorMessage(c.error), c.text) << c.error.code();
}

} // namespace
} // namespace norvalle
