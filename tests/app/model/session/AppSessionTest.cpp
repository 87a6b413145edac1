// The session's did-sets that reach the model through its host, and the followed
// change's fresh mark.
#include "app/model/session/AppSession.hpp"

#include "app/model/session/SessionHost.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace norvalle {
namespace {

// Tells the thing of each booking it knows and counts the shown period's writes.
class FakeSessionHost final : public SessionHost {
public:
    // Keyed by the tracker id that a booking's selection carries. A booking missing from the map
    // names no thing, so a test fills the map before it selects one.
    std::map<std::string, std::string> thingOfBooking;
    int periodWrites = 0;

    // Only a booking can name a thing here: get_if gives null for an event's selection, which
    // falls through to nullopt. The contains check has to come before at, which throws on an
    // unknown key.
    std::optional<std::string> trackerIdOf(const Selection& selection) const override {
        if (auto booking = std::get_if<Selection::Booking>(&selection.value))
            return thingOfBooking.contains(booking->trackerId)
                       ? std::optional(thingOfBooking.at(booking->trackerId))
                       : std::nullopt;
        return std::nullopt;
    }
    void shownPeriodWritten() override { ++periodWrites; }
};

class AppSessionTest : public ::testing::Test {
public:
    // Declared before the session, which is built with it: members are constructed in the order of
    // their declaration and destroyed in reverse.
    FakeSessionHost host;
    AppSession session{host};

    Selection booking(const std::string& trackerId) {
        return Selection{Selection::Booking{trackerId}};
    }
};

TEST_F(AppSessionTest, EveryWriteOfTheShownPeriodClearsTheSelectionAndReachesTheModel) {
    host.thingOfBooking = {{"t-1", "t-1"}};
    struct Case {
        const char* label;
        std::function<void(AppSession&)> write;
    };
    const Case cases[] = {
        {"another mode", [](AppSession& s) { s.setAgendaMode(AgendaMode::month); }},
        {"the same mode", [](AppSession& s) { s.setAgendaMode(AgendaMode::week); }},
        {"a focus day", [](AppSession& s) { s.setFocusDay(CalendarDate::parse("2025-03-20")); }},
        {"no focus day", [](AppSession& s) { s.setFocusDay(std::nullopt); }},
    };
    for (const Case& c : cases) {
        // The cases share one session, and the write of the pass before has cleared its selection.
        // Without a new one here the nullopt check below would prove nothing.
        session.setSelection(booking("t-1"));
        // Read after the selection is set, so the difference of one belongs to the write under
        // test alone.
        const int before = host.periodWrites;
        c.write(session);
        EXPECT_EQ(host.periodWrites, before + 1) << c.label;
        EXPECT_EQ(session.selection(), std::nullopt) << c.label;
    }
}

TEST_F(AppSessionTest, ASelectionChoosesTheThingTheModelNamesAndAnotherChoiceDropsIt) {
    host.thingOfBooking = {{"t-1", "t-1"}};
    session.setSelection(booking("t-1"));
    EXPECT_EQ(session.chosenTrackerId(), "t-1");

    // An event's selection chooses no thing.
    session.setSelection(Selection{Selection::EventItem{AgendaEvent{}}});
    EXPECT_EQ(session.chosenTrackerId(), std::nullopt);

    session.setSelection(booking("t-1"));
    // The selected booking belongs to t-1, so choosing t-2 leaves the selection without its thing
    // and it has to go.
    session.setChosenTrackerId("t-2");
    EXPECT_EQ(session.selection(), std::nullopt) << "the selection belonged to another thing";
}

TEST_F(AppSessionTest, EachMarkOfAFollowedThingIsNewAndTold) {
    int told = 0;
    QObject::connect(&session, &AppSession::followedChangeChanged, [&] { ++told; });
    session.markFollowed("t-1");
    // Copied by value before the second mark replaces it, so that both can be compared: the same
    // thing, but different ids.
    const FollowedChange first = *session.followedChange();
    session.markFollowed("t-1");
    const FollowedChange second = *session.followedChange();
    EXPECT_EQ(first.trackerId, "t-1");
    EXPECT_EQ(second.trackerId, "t-1");
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.id.size(), 36u);
    EXPECT_EQ(told, 2);
}

TEST_F(AppSessionTest, ClosingTheBackupWizardDropsTheSigninCode) {
    session.setIsBackupWizardPresented(true);
    session.setSigninCode(std::string("code"));
    // Presenting a wizard that is already presented must keep the code; the change to false is
    // what drops it.
    session.setIsBackupWizardPresented(true);
    EXPECT_EQ(session.signinCode(), "code");
    session.setIsBackupWizardPresented(false);
    EXPECT_EQ(session.signinCode(), std::nullopt);
}

TEST_F(AppSessionTest, TheBackupFailureAndTheOpenSettingsWindowAreToldOnlyWhenTheyChange) {
    int failures = 0;
    int shown = 0;
    QObject::connect(&session, &AppSession::backupFailureChanged, [&failures] { ++failures; });
    QObject::connect(&session, &AppSession::isSettingsShownChanged, [&shown] { ++shown; });

    // Failures are compared by value. The count goes to 1 for the first, stays for its equal, goes
    // to 2 with the delay of 30, to 3 when cleared, and stays at 3 for the second clearing.
    session.setBackupFailure(CloudError("network", 0));
    session.setBackupFailure(CloudError("network", 0));
    EXPECT_EQ(failures, 1) << "the same failure again";
    session.setBackupFailure(CloudError("network", 0, 30));
    EXPECT_EQ(failures, 2) << "another retry delay is another failure";
    session.setBackupFailure(std::nullopt);
    session.setBackupFailure(std::nullopt);
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(session.backupFailure(), std::nullopt);

    // True, true, false holds two changes, so the repeated true sends no signal.
    session.setIsSettingsShown(true);
    session.setIsSettingsShown(true);
    session.setIsSettingsShown(false);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(session.isSettingsShown());
}

} // namespace
} // namespace norvalle
