// Signing in with a code through the account wizard end to end: typed or brought by a
// link, joining at once when the saved e-mail names the account and asking first when not.
#include "core/cloud/SigninCode.hpp"
#include "tests/app/backup/WizardFixture.hpp"
#include "tests/support/DiagnosticLines.hpp"

#include <QMessageBox>
#include <QPushButton>
#include <gmock/gmock.h>

namespace norvalle {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A code reaches the wizard's field by typing or through the model's URL, and is sent in its bare
// form whatever separators or case the field shows. What follows depends on the device: one that
// has signed in to the same account before joins at once, while a new one holds the session and
// asks. Both tests end with sync on and the wizard deleted, so they watch it through a QPointer
// from before the last step.
class WizardSigninCode : public WizardFixture {
public:
    void SetUp() override { service.addAccount(email, password); }
};

TEST_F(WizardSigninCode, ATypedCodeJoinsTheAccountTheSavedEmailNames) {
    ModelDevice& device = addModel("one");
    // A fatal failure inside a helper returns from the helper alone; this wrapper stops the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(signInThenLeave(device, email));
    WizardOnDevice on(device, environment, opened);
    BackupWizard& wizard = present(device, on);
    EXPECT_EQ(wizard.pages().logInEmail->text(), email) << "the saved address is filled in";
    click(*wizard.pages().openSignin);
    ASSERT_EQ(wizard.step(), WizardStep::signinCode);

    // Well formed but never issued, so it passes the field's own check and it is the service that
    // refuses it.
    type(*wizard.pages().signinField, "ABCD-EFGH");
    press(*wizard.pages().signinField, Qt::Key_Return);
    settle(device, on);
    EXPECT_EQ(wizard.bannerText(), "This code is not valid.") << "read as a sign-in code";
    click(*wizard.pages().backToLogIn);
    EXPECT_EQ(wizard.step(), WizardStep::logIn);
    EXPECT_EQ(wizard.bannerText(), "") << "the switch clears the failure";
    click(*wizard.pages().openSignin);
    // Going back to the log-in and returning clears the banner but not the code that was typed.
    EXPECT_EQ(wizard.pages().signinField->text(), "ABCD-EFGH");

    const std::string code = service.issueSigninCode(email);
    // The issued code is put in small letters with an en dash for its hyphen, as a text program
    // might alter it, and must still be recognised.
    QString typed = QString::fromStdString(SigninCode::display(code)).toLower();
    typed.replace(u'-', QChar(0x2013));
    retype(*wizard.pages().signinField, typed);
    QPointer<BackupWizard> open(&wizard);
    press(*wizard.pages().signinField, Qt::Key_Return);
    settle(device, on);
    EXPECT_TRUE(waitUntil([&] { return !open; }));
    EXPECT_EQ(device.sync().phase(), SyncPhase::on);
    const auto links = requestsTo("auth/link");
    ASSERT_FALSE(links.empty());
    // The last request is the one that counts, as the refused code may have left an earlier one.
    // The quotes on both sides show that the bare code is sent, without a separator.
    EXPECT_THAT(links.back().body, HasSubstr("\"" + code + "\""));
}

TEST_F(WizardSigninCode, ALinkFillsTheCodeAndAnUnnamedAccountIsAskedFirst) {
    DiagnosticLines diagnostics;
    ModelDevice& device = addModel("one");
    WizardOnDevice on(device, environment, opened);
    // No one has signed in on this device, so there is no saved address to vouch for the account
    // behind the code.
    const std::string code = service.issueSigninCode(email);
    device.model().openURL("norvalle://signin?code=" + code);
    // The test never raises the flag itself: opening the URL must bring up the wizard.
    ASSERT_TRUE(waitUntil([&] { return on.wizard() && on.wizard()->isVisible(); }));
    BackupWizard& wizard = *on.wizard();
    QCoreApplication::processEvents();
    EXPECT_EQ(wizard.step(), WizardStep::signinCode);
    EXPECT_EQ(wizard.pages().signinField->text().toStdString(), SigninCode::display(code));
    EXPECT_NE(wizard.focusWidget(), wizard.pages().signinField) << "a filled code takes no focus";
    // The wizard takes the code out of the session, so a wizard opened later does not find it
    // again.
    EXPECT_EQ(device.model().session().signinCode(), std::nullopt) << "taken once";

    click(*wizard.primaryButton());
    settle(device, on);
    ASSERT_TRUE(waitUntil([&] { return wizard.otherAccountAlert() != nullptr; }));
    QMessageBox& alert = *wizard.otherAccountAlert();
    EXPECT_EQ(alert.text(), "Join this account?");
    EXPECT_THAT(alert.informativeText().toStdString(), HasSubstr(email));
    // This form offers no way to empty the book, and its default is again the button that joins
    // nothing.
    EXPECT_EQ(alert.findChild<QPushButton*>("backup.otherAccount.empty"), nullptr);
    EXPECT_EQ(alert.defaultButton(), alert.findChild<QPushButton*>("backup.otherAccount.cancel"));
    // The code has been accepted by now, yet sync stays off until the question is answered.
    EXPECT_EQ(device.sync().phase(), SyncPhase::off);

    QPointer<BackupWizard> open(&wizard);
    click(*alert.findChild<QPushButton*>("backup.otherAccount.keep"));
    settle(device, on);
    EXPECT_TRUE(waitUntil([&] { return !open; }));
    EXPECT_EQ(device.sync().phase(), SyncPhase::on);
    // A sign-in code opens an account as a password does, so it must stay out of the diagnostic
    // lines.
    for (const std::string& line : diagnostics.lines)
        EXPECT_THAT(line, Not(HasSubstr(code)));
}

} // namespace
} // namespace norvalle
