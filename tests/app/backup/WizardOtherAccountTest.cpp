// The question put when a log-in ends in another account than the one a filled book came
// from: its three answers, and a book that cannot be emptied.
#include "tests/app/backup/WizardFixture.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/SQLiteProbe.hpp"

#include <QMessageBox>
#include <QPushButton>
#include <gmock/gmock.h>

namespace norvalle {
namespace {

using ::testing::HasSubstr;

// The fixture fills a book under a first account, leaves that account and logs in to a second one
// through the wizard, which brings up the question. The new session is then held by the driver,
// with sync off, until an answer is given. Keeping or emptying the book lets the session join,
// while cancelling or closing the wizard drops it. The tests check the phase, the number of things
// in the book and the held session together, because a wrong mix of these would lose data or join
// an account nobody agreed to.
class WizardOtherAccount : public WizardFixture {
public:
    void SetUp() override { service.addAccount(email, password); }

    // A book of three things from the first account, and the wizard logging in to a new
    // empty one, `other`: the question is open.
    QMessageBox* askOnFilledBook(ModelDevice& device, WizardOnDevice& on,
                                 const std::string& other = "bo@example.org") {
        service.addAccount(other, password);
        // The book must have belonged to an account before it is filled, or there would be no
        // other account to ask about.
        signInThenLeave(device, email);
        putThings(device.model(), {"t-1", "t-2", "t-3"});
        BackupWizard& wizard = present(device, on);
        // Replaces the text rather than adding to it, as the field may already hold the first
        // account's address.
        retype(*wizard.pages().logInEmail, QString::fromStdString(other));
        type(*wizard.pages().logInPassword, password);
        press(*wizard.pages().logInPassword, Qt::Key_Return);
        settle(device, on);
        // A question that never comes makes this fail and the result null, so callers check the
        // pointer before using it.
        EXPECT_TRUE(waitUntil([&] { return wizard.otherAccountAlert() != nullptr; }));
        return wizard.otherAccountAlert();
    }
};

TEST_F(WizardOtherAccount, EachAnswerKeepsOrEmptiesTheBookOrStaysOff) {
    struct Case {
        const char* button;
        SyncPhase phase;
        std::size_t things;
    };
    // Only emptying may change the book: cancelling leaves three things and sync off, keeping
    // leaves three with sync on, emptying leaves none with sync on.
    const Case cases[] = {{"backup.otherAccount.cancel", SyncPhase::off, 3},
                          {"backup.otherAccount.keep", SyncPhase::on, 3},
                          {"backup.otherAccount.empty", SyncPhase::on, 0}};
    int machine = 0;
    for (const Case& c : cases) {
        ModelDevice& device = addModel("machine" + std::to_string(++machine));
        WizardOnDevice on(device, environment, opened);
        const std::string other = "bo" + std::to_string(machine) + "@example.org";
        QMessageBox* alert = askOnFilledBook(device, on, other);
        ASSERT_TRUE(alert) << c.button;
        EXPECT_EQ(alert->text(), "Another account");
        EXPECT_THAT(alert->informativeText().toStdString(), HasSubstr(email));
        EXPECT_THAT(alert->informativeText().toStdString(), HasSubstr(other));
        // Cancel is the default button, so a Return pressed by habit neither joins the account nor
        // erases anything.
        EXPECT_EQ(alert->defaultButton(),
                  alert->findChild<QPushButton*>("backup.otherAccount.cancel"));
        EXPECT_TRUE(device.model().session().isBackupWizardPresented());

        click(*alert->findChild<QPushButton*>(c.button));
        settle(device, on);
        QCoreApplication::processEvents();
        EXPECT_EQ(device.sync().phase(), c.phase) << c.button;
        EXPECT_EQ(device.model().state().trackers.size(), c.things) << c.button;
        EXPECT_EQ(device.sync().otherAccount(), std::nullopt) << c.button;
        // Whatever the answer, no session stays on hold afterwards: it was either joined or
        // dropped.
        EXPECT_FALSE(device.sync().hasPendingSession()) << c.button;
        EXPECT_EQ(device.model().session().isBackupWizardPresented(), c.phase == SyncPhase::off)
            << c.button << ": the wizard stays open only when nothing was joined";
        // on.wizard() is followed only in this case, as the wizard is gone after the two others.
        if (c.phase == SyncPhase::off) {
            EXPECT_FALSE(on.wizard()->otherAccountAlert());
        }
    }
}

TEST_F(WizardOtherAccount, ABookThatCannotBeEmptiedJoinsNothingAndAsksAgain) {
    ModelDevice& device = addModel("one");
    WizardOnDevice on(device, environment, opened);
    QMessageBox* alert = askOnFilledBook(device, on);
    ASSERT_TRUE(alert);
    // A second connection adds a trigger that aborts each deletion from `line`, so emptying the
    // book fails in the database itself. It comes after the question is open, when the three
    // things are already in the book.
    SQLiteProbe(device.temp / "Norvalle" / "book.sqlite")
        .run("CREATE TRIGGER refuse BEFORE DELETE ON line "
             "BEGIN SELECT RAISE(ABORT, 'database is locked'); END");
    DiagnosticLines diagnostics;

    click(*alert->findChild<QPushButton*>("backup.otherAccount.empty"));
    settle(device, on);
    BackupWizard& wizard = *on.wizard();
    // The first alert was answered, so this is a new one; the wizard is still there because
    // nothing was joined.
    EXPECT_TRUE(waitUntil([&] { return wizard.otherAccountAlert() != nullptr; }))
        << "the question comes back";
    EXPECT_EQ(wizard.bannerText(),
              "The data on this device could not be erased: it is still on this device.");
    EXPECT_EQ(device.sync().phase(), SyncPhase::off);
    // A failed emptying must be all or nothing: the three things are still in memory, not only in
    // the file.
    EXPECT_EQ(device.model().state().trackers.size(), 3u);
    // The session is still held, so the user can answer again without logging in a second time.
    EXPECT_TRUE(device.sync().hasPendingSession());
}

TEST_F(WizardOtherAccount, ClosingTheWizardDropsTheHeldSession) {
    ModelDevice& device = addModel("one");
    WizardOnDevice on(device, environment, opened);
    ASSERT_TRUE(askOnFilledBook(device, on));
    // The question is still unanswered here. Taking the wizard away counts as a refusal: the
    // session is dropped and sync stays off.
    device.model().session().setIsBackupWizardPresented(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(on.wizard());
    EXPECT_FALSE(device.sync().hasPendingSession());
    EXPECT_EQ(device.sync().otherAccount(), std::nullopt);
    EXPECT_EQ(device.sync().phase(), SyncPhase::off);
}

} // namespace
} // namespace norvalle
