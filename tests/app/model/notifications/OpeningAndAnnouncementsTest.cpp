/*
 * Drives the model from two sides: opening a notification, and telling in a toast that a past
 * appointment was probably done. Things are stored through the fixture, then a call or a click is
 * made and the session's screen, selection and question are read back. Steps within a test build
 * on the state the earlier ones left, so their order matters. The announcement tests also follow
 * the set of occurrence ids already told, which the model writes to the defaults.
 */
#include "app/model/session/AppSession.hpp"
#include "tests/app/model/notifications/NotificationFixture.hpp"

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using Kind = NotificationPlanner::Kind;

class OpeningAndAnnouncementsTest : public NotificationFixture {
protected:
    // An appointment booked for `day` and never recorded: presumed done once it passed.
    void storeBookedThing(const char* id, const char* title, const char* day) {
        Tracker tracker = ActionFixture::thing(
            id, title, Schedule::interval(DateDuration::make(1, 0, 0, 0)), Mode::appointment);
        // Only the booking and appointment dates are set, with no outcome, which leaves the
        // occurrence open for the model to presume done.
        Occurrence booked;
        // "t-dentist" gives "o-t-dentist", the form the announcement tests expect among the told
        // ids.
        booked.id = std::string("o-") + id;
        booked.bookedOn = CalendarDate::parse("2025-01-05");
        booked.appointmentDate = CalendarDate::parse(day);
        storeThing(tracker, {booked});
    }

    std::string toastText() const { return model->toast() ? model->toast()->message : ""; }
};

TEST_F(OpeningAndAnnouncementsTest, ANotificationOpensTheListTheDetailOrTheAgendaCard) {
    start();
    storeOverdueThing("t-ficus");
    storeBookedThing("t-dentist", "Dentist", "2025-03-10");
    // A reference to a running counter, so reading it at the end covers the whole test.
    int& fronts = count(&AppModel::bringToFrontRequested);

    model->session().setScreen(Screen::agenda);
    model->openNotification({"t-ficus", "t-dentist"}, Kind::digest);
    EXPECT_EQ(model->session().screen(), Screen::todo) << "several things: the to-do list";
    model->openNotification({"t-gone"}, Kind::reminder);
    EXPECT_EQ(model->session().screen(), Screen::todo);

    model->session().setPanelView(PanelView::estimated);
    model->openNotification({"t-ficus"}, Kind::reminder);
    EXPECT_EQ(model->session().screen(), Screen::agenda);
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus");
    EXPECT_EQ(model->session().panelView(), PanelView::toPlace) << "where it waits to be placed";

    // A question is set on purpose, so that the next call has one to close.
    model->session().setThingQuestion(ThingQuestion::book);
    model->openNotification({"t-ficus"}, Kind::needsInput);
    EXPECT_EQ(model->session().selectedTrackerId(), "t-ficus");
    EXPECT_EQ(model->session().thingQuestion(), std::nullopt)
        << "the detail opens, the question closes";

    model->session().setSelectedTrackerId(std::nullopt);
    model->openNotification({"t-dentist"}, Kind::presumedDone);
    EXPECT_EQ(model->session().selectedTrackerId(), "t-dentist");
    EXPECT_EQ(model->session().thingQuestion(), ThingQuestion::presumedDone);

    // The reminder step above already chose the ficus; without this reset the check below could
    // pass on that old value.
    model->session().setSelectedTrackerId(std::nullopt);
    model->session().setChosenTrackerId(std::nullopt);
    model->openNotification({"t-ficus"}, Kind::presumedDone);
    EXPECT_EQ(model->session().chosenTrackerId(), "t-ficus") << "no longer presumed done: its card";

    model->session().setIsAdding(true);
    model->session().setScreen(Screen::agenda);
    model->openNotification({"t-ficus"}, Kind::reminder);
    EXPECT_EQ(model->session().screen(), Screen::todo) << "a sheet is open: only the list";
    // One request for each of the seven calls, including the one for an unknown thing and the one
    // under an open sheet.
    EXPECT_EQ(fronts, 7);
}

TEST_F(OpeningAndAnnouncementsTest, AClickOnADeliveredNotificationReachesTheModel) {
    center->authorization = NotificationAuthorization::granted;
    start();
    storeOverdueThing("t-ficus");
    settle();
    PendingNotification notification = center->pendingRequests().front();
    // The user info is replaced whole, so the outcome rests on these two keys alone and not on
    // what the planner wrote.
    notification.userInfo = JSONValue::object();
    notification.userInfo.set("trackerIds", JSONValue::Array{"t-ficus"});
    notification.userInfo.set("kind", "needs_input");
    center->respond(notification, std::string(NotificationCenter::defaultActionIdentifier));
    EXPECT_EQ(model->session().selectedTrackerId(), "t-ficus");
}

TEST_F(OpeningAndAnnouncementsTest, OneToastTellsTheLatestPresumedCompletionOnceTheWindowExists) {
    // No undo manager is attached yet, and the model holds its announcements back until one is.
    makeModel();
    storeBookedThing("t-dentist", "Dentist", "2025-03-10");
    storeBookedThing("t-eyes", "Eye exam.", "2025-03-12");
    storeBookedThing("t-old", "Old check", "2025-02-20");
    model->announcePresumedDone();
    EXPECT_FALSE(model->toast()) << "no window yet";

    // Shown before the undo manager is attached, so that attaching it finds a toast in the way.
    model->showToast("busy", std::nullopt, Toast::Button::none);
    model->attachUndoManager(&undo);
    EXPECT_EQ(toastText(), "busy") << "a toast is shown: nothing announced";

    model->clearToast();
    model->refreshAgenda();
    EXPECT_EQ(toastText(), "“Eye exam.” probably done on Wed, Mar 12.");
    EXPECT_EQ(model->announcedDone(), (std::set<std::string>{"o-t-dentist", "o-t-eyes"}))
        << "the other one is remembered untold; one older than 14 days is never told";
    EXPECT_EQ(defaults.textList("agenda.announcedDone"),
              (std::vector<std::string>{"o-t-dentist", "o-t-eyes"}));

    model->clearToast();
    model->announcePresumedDone();
    EXPECT_FALSE(model->toast()) << "each is told once";
}

TEST_F(OpeningAndAnnouncementsTest, MovingTheDayBackBeforeAnAppointmentForgetsItsAnnouncement) {
    start();
    storeBookedThing("t-dentist", "Dentist", "2025-03-10");
    model->announcePresumedDone();
    ASSERT_EQ(model->announcedDone(), std::set<std::string>{"o-t-dentist"});

    // 5 March lies before the appointment of 10 March, so its id leaves the told set. On 11 March
    // the day has passed again, and changing the day is enough to bring the toast back.
    model->setTodayOverride(CalendarDate::parse("2025-03-05"));
    EXPECT_TRUE(model->announcedDone().empty());
    EXPECT_FALSE(model->toast());
    model->setTodayOverride(CalendarDate::parse("2025-03-11"));
    EXPECT_EQ(toastText(), "“Dentist” probably done on Mon, Mar 10.") << "told again";
}

} // namespace
} // namespace norvalle
