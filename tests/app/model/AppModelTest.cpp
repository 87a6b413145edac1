/*
 * Checks how the application model starts, what it does when its book cannot be opened or read in
 * full, and which writes it tells to listeners. The fixture supplies the clock, the activity, the
 * defaults and a book folder, and what a model reads at its start has to be set before makeModel.
 * Counters from count are attached to a finished model, so they leave out the signals of the start
 * and hold running totals afterwards. Where a second model is made over the same folder, the first
 * is reset beforehand and the second reads what it stored.
 */
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/support/SQLiteProbe.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Keeps the order in which the lines were written and drops those of other components, so that a
// count or an exact list is not upset by unrelated reports.
std::vector<std::string> linesOf(const DiagnosticLines& diagnostics, std::string_view component) {
    std::vector<std::string> lines;
    for (const std::string& line : diagnostics.lines)
        if (line.starts_with(component))
            lines.push_back(line);
    return lines;
}

// The colon belongs to the prefix, so a component whose name merely begins with AppModel is not
// taken in.
std::vector<std::string> modelLines(const DiagnosticLines& diagnostics) {
    return linesOf(diagnostics, "AppModel:");
}

TEST_F(AppModelFixture, AFreshModelShowsTheAgendaWeekAndStarts) {
    makeModel();
    EXPECT_EQ(model->session().screen(), Screen::agenda);
    EXPECT_EQ(model->session().agendaMode(), AgendaMode::week);
    EXPECT_EQ(model->session().panelView(), PanelView::toPlace);
    EXPECT_EQ(model->session().settingsTab(), SettingsTab::agenda);
    EXPECT_FALSE(model->isBookUnavailable());
    EXPECT_TRUE(model->state().isEmpty()) << "an empty book opens";
    // Goes from 0 to 1 when the model starts; the tests below use this number to tell whether a
    // start happened, and how often.
    EXPECT_EQ(model->calendarsRevision(), 1);
    EXPECT_EQ(activity.pendingWaits(), 1u) << "activation is watched";
    EXPECT_EQ(model->today(), CalendarDate::parse("2025-03-14"));
    // Minutes since midnight: 10 * 60 + 26 = 626, which is 10:26 on the fixture's clock.
    EXPECT_EQ(model->now().minutes, 10 * 60 + 26);
}

TEST_F(AppModelFixture, ABookThatDoesNotOpenLeavesTheModelUnavailableUntilARetryOpensIt) {
    std::filesystem::create_directories(folder / "book.sqlite"); // a folder where the book belongs
    DiagnosticLines diagnostics;
    makeModel();
    EXPECT_THAT(modelLines(diagnostics),
                ElementsAre(StartsWith("AppModel: the book does not open, ")));
    EXPECT_TRUE(model->isBookUnavailable());
    EXPECT_EQ(model->calendarsRevision(), 0) << "nothing started";
    EXPECT_EQ(activity.pendingWaits(), 0u);

    // Attached after the failed start, so it counts only what the retries change. The failed retry
    // leaves the book unavailable and adds nothing; the one that opens it makes the 1 expected
    // below.
    int& unavailableChanges = count(&AppModel::isBookUnavailableChanged);
    model->reopenBook();
    // One line from the start and one from the retry.
    EXPECT_EQ(modelLines(diagnostics).size(), 2u) << "a failed retry says so again";
    EXPECT_TRUE(model->isBookUnavailable());
    EXPECT_EQ(model->calendarsRevision(), 0);

    std::filesystem::remove(folder / "book.sqlite");
    model->reopenBook();
    EXPECT_FALSE(model->isBookUnavailable());
    EXPECT_EQ(unavailableChanges, 1);
    EXPECT_EQ(model->calendarsRevision(), 1);
    EXPECT_EQ(activity.pendingWaits(), 1u);

    // With the book open, a further call must do nothing: a second start would raise the revision
    // to 2 and leave a second wait on the activity.
    model->reopenBook();
    EXPECT_EQ(model->calendarsRevision(), 1) << "started once";
    EXPECT_EQ(activity.pendingWaits(), 1u);
    EXPECT_EQ(modelLines(diagnostics).size(), 2u);
}

TEST_F(AppModelFixture, TheStoredBookIsLoadedAtStart) {
    makeModel();
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "share.name", "Ada", stamp, device);
    });
    // Loaded by the model, and by the load the program begins before the model.
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before ? "loaded before the model" : "loaded by the model");
        loadsBeforeTheModel = before;
        // The old model goes before the new one is made, so the setting can only come from the
        // book.
        model.reset();
        makeModel();
        EXPECT_FALSE(model->isBookUnavailable());
        ASSERT_TRUE(model->state().settings.contains("share.name"));
        EXPECT_EQ(model->state().settings.at("share.name").value, "Ada");
        // Still the one change of the commit above: loading a book, by either way, does not count
        // as a change to sync.
        EXPECT_EQ(syncChanges.changes, 1);
    }
}

// Lines damaged while the program was closed, here two contacts whose value is under a
// damaged name: the contact that still reads shows, each damaged line is named on a
// line of its own, and one toast counts them.
TEST_F(AppModelFixture, DamagedLinesOfTheBookAreCountedInTheStartsToast) {
    makeModel();
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        for (const char* id : {"c1", "c2", "c3"})
            state.contacts.insert_or_assign(
                id, Stamped<Contact>(Contact{id, "Anne", {}, {}, {}}, stamp, device));
    });
    // The model is let go before the probe writes to the file, so the damage is done to a closed
    // book and is met only by the next start.
    model.reset();
    // Changes one letter of a key in c1 and c3 and leaves c2 whole, so the rows stay in the table
    // but their value is no longer found.
    SQLiteProbe(folder / "book.sqlite")
        .run(R"(UPDATE line SET book = replace(book, '"value"', '"walue"'))"
             " WHERE tbl = 'contacts' AND id IN ('c1', 'c3')");
    // Collects from here on, so the lines are those of the second start alone.
    DiagnosticLines diagnostics;
    makeModel();
    std::vector<std::string> contacts;
    for (const auto& entry : model->state().contacts)
        contacts.push_back(entry.first);
    EXPECT_THAT(contacts, ElementsAre("c2"));
    // The damaged lines are not passed on as opaque entries of the state either; they stay in the
    // book only.
    EXPECT_TRUE(model->state().opaque.empty());
    EXPECT_THAT(
        linesOf(diagnostics, "BookDatabase:"),
        ElementsAre("BookDatabase: a line that does not read is kept as it is, contacts/c1",
                    "BookDatabase: a line that does not read is kept as it is, contacts/c3"));
    // Asserted, because the message is read through the optional next.
    ASSERT_TRUE(model->toast());
    EXPECT_EQ(model->toast()->message,
              "2 entries in the book could not be read. They are kept as they are.");
}

// 2024 is a leap year, so 29 February is taken as today and 30 February is not a date. An override
// that does not parse leaves the clock's day, 14 March 2025, in force. The screen is judged
// separately: "news" is taken, while "settings" leaves the model on the agenda.
TEST_F(AppModelFixture, LaunchOverridesOfTodayAndTheScreen) {
    struct Case {
        const char* today;
        const char* screen;
        std::optional<CalendarDate> override;
        CalendarDate expectedToday;
        Screen expectedScreen;
    } cases[] = {
        {"2024-02-29", "news", CalendarDate::parse("2024-02-29"), CalendarDate::parse("2024-02-29"),
         Screen::news},
        {"2024-02-30", "settings", std::nullopt, CalendarDate::parse("2025-03-14"), Screen::agenda},
        {"yesterday", "Agenda", std::nullopt, CalendarDate::parse("2025-03-14"), Screen::agenda},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        // Written before makeModel, because the overrides are read as the model starts.
        defaults.setString("today", c.today);
        defaults.setString("screen", c.screen);
        makeModel();
        EXPECT_EQ(model->todayOverride(), c.override);
        EXPECT_EQ(model->today(), c.expectedToday);
        // Today, the current day and the date within now must agree, so that no part of the model
        // keeps to the clock's day under an override.
        EXPECT_EQ(model->currentDay(), c.expectedToday);
        EXPECT_EQ(model->now().date, c.expectedToday);
        EXPECT_EQ(model->session().screen(), c.expectedScreen);
        model.reset();
    }
}

TEST_F(AppModelFixture, AnEqualValueIsStoredSilentlyAndADifferentOneIsToldOnce) {
    makeModel();
    int& screens = count(&AppSession::screenChanged);
    int& errors = count(&AppModel::errorMessageChanged);
    int& tabs = count(&AppSession::settingsTabChanged);
    model->session().setScreen(Screen::agenda);
    model->session().setScreen(Screen::todo);
    model->session().setScreen(Screen::todo);
    model->setErrorMessage(std::nullopt);
    model->setErrorMessage(std::string("Something went wrong."));
    model->setErrorMessage(std::string("Something went wrong."));
    model->session().setSettingsTab(SettingsTab::about);
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(model->session().settingsTab(), SettingsTab::about);
}

TEST_F(AppModelFixture, OnlyARealScreenSwitchEmptiesTheSearch) {
    makeModel();
    model->session().setScreen(Screen::todo);
    model->session().setSearch("dentist");
    model->session().setScreen(Screen::todo);
    EXPECT_EQ(model->session().search(), "dentist");
    model->session().setScreen(Screen::news);
    EXPECT_EQ(model->session().search(), "");
}

TEST_F(AppModelFixture, AnEqualTodayOverrideStillRunsItsDidSet) {
    makeModel();
    int& overrides = count(&AppModel::todayOverrideChanged);
    // The toast is there as a trace: the override is already empty, so no signal can show that the
    // setter's follow-up work ran, but the vanished toast does.
    model->showToast("Done.", std::nullopt, Toast::Button::undo);
    model->setTodayOverride(std::nullopt);
    EXPECT_EQ(overrides, 0);
    EXPECT_FALSE(model->toast()) << "the did-set took the toast away";
}

TEST_F(AppModelFixture, AnEqualStateIsStoredSilentlyYetCountsARevision) {
    makeModel();
    int& states = count(&AppModel::stateChanged);
    // The revision counts writes and not differences: the equal state raises it by 1 without a
    // signal, the differing one by 1 more with a signal. A caller may not read a new revision as a
    // new content.
    const auto revision = model->stateRevision();
    model->setState(model->state());
    EXPECT_EQ(states, 0);
    EXPECT_EQ(model->stateRevision(), revision + 1);
    GlobalState other = model->state();
    setSetting(other, "share.name", "Ada", "2025-03-14T09:00:00.000Z", "mac-1");
    model->setState(other);
    EXPECT_EQ(states, 1);
    EXPECT_EQ(model->stateRevision(), revision + 2);
}

TEST_F(AppModelFixture, TheToastTheEventSheetAndThePendingAnswersAreToldOnEveryWrite) {
    makeModel();
    int& toasts = count(&AppModel::toastChanged);
    int& sheets = count(&AppSession::eventSheetChanged);
    int& moves = count(&AppSession::pendingMoveChanged);
    int& completions = count(&AppSession::pendingCompletionChanged);
    int& places = count(&AppSession::pendingPlaceChanged);
    // The second round writes exactly what the first left, so a setter that skipped equal values,
    // as setScreen does, would stop at 1.
    for (int write = 0; write < 2; ++write) {
        model->clearToast();
        model->session().setEventSheet(std::nullopt);
        model->session().setPendingMove(std::nullopt);
        model->session().setPendingCompletion(std::nullopt);
        model->session().setPendingPlace(std::nullopt);
    }
    EXPECT_EQ(toasts, 2);
    EXPECT_EQ(sheets, 2);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(places, 2);
}

TEST_F(AppModelFixture, ActivationBumpsTheCalendarsRevisionEachTime) {
    makeModel();
    int& revisions = count(&AppModel::calendarsRevisionChanged);
    // Each round goes to the background and back, and only the return counts: 1 from the start
    // plus 2 makes 3. The counter was attached after the start and so sees 2.
    for (int round = 0; round < 2; ++round) {
        activity.setActive(false);
        activity.setActive(true);
    }
    EXPECT_EQ(model->calendarsRevision(), 3);
    EXPECT_EQ(revisions, 2);
    // The wait on the activity must be withdrawn with the model, or a later activation would call
    // into an object that is gone.
    model.reset();
    EXPECT_EQ(activity.pendingWaits(), 0u) << "a model that is gone watches nothing";
}

TEST_F(AppModelFixture, AToastShownInTheBackgroundStaysUntilSixSecondsInFront) {
    makeModel();
    // Comes before the toast, so that its time does not begin to run on showing.
    activity.setActive(false);
    model->showToast("Done.", std::nullopt, Toast::Button::undo);
    // Far beyond the six seconds, yet none of it counts while the program is in the background.
    clock.advance(std::chrono::minutes(5));
    ASSERT_TRUE(model->toast());
    activity.setActive(true);
    clock.advance(std::chrono::seconds(6));
    EXPECT_FALSE(model->toast());
}

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

// The request is a flag that stays up until it is taken down. It changes at the first opening,
// when it is lowered and at the last opening, which makes 3. The tab changes from agenda to backup
// and then to about, which makes 2.
TEST_F(AppModelFixture, OpeningTheSettingsTwiceWhileTheRequestWaitsTellsTheRequestOnce) {
    makeModel();
    int& requests = count(&AppSession::isSettingsRequestedChanged);
    int& tabs = count(&AppSession::settingsTabChanged);
    model->session().openSettings(SettingsTab::backup);
    model->session().openSettings(SettingsTab::backup);
    EXPECT_TRUE(model->session().isSettingsRequested());
    EXPECT_EQ(model->session().settingsTab(), SettingsTab::backup);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(tabs, 1);
    // Stands for the request being answered; without it the next opening would find the flag still
    // up and tell nothing for it.
    model->session().setIsSettingsRequested(false);
    model->session().openSettings(SettingsTab::about);
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(tabs, 2);
}

TEST_F(AppModelFixture, TheAddSheetsRequestsAreToldOnlyWhenTheyChange) {
    makeModel();
    int& recipients = count(&AppSession::addingForChanged);
    int& suggestions = count(&AppSession::pendingSuggestionIdChanged);
    // The contact and then the user are changes, the repeated contact is not, which gives 2. For
    // the suggestion, the empty value is what it already holds, so only "dentist" counts.
    model->session().setAddingFor(Recipient::contact("c-1"));
    model->session().setAddingFor(Recipient::contact("c-1"));
    model->session().setAddingFor(Recipient::user());
    model->session().setPendingSuggestionId(std::nullopt);
    model->session().setPendingSuggestionId(std::string("dentist"));
    EXPECT_EQ(recipients, 2);
    EXPECT_EQ(suggestions, 1);
}

} // namespace
} // namespace norvalle
