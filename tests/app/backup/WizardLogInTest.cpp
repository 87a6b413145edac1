// Logging in through the account wizard end to end: Return, refusals, the fields a
// failure keeps, a stalled request, and the sheet's close.
#include "tests/app/backup/WizardFixture.hpp"
#include "tests/support/DiagnosticLines.hpp"

#include <QProgressBar>
#include <QPushButton>
#include <gmock/gmock.h>

namespace norvalle {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each test puts a wizard on a device of its own and drives it by keys and clicks against the test
// service, where the fixture has already made one account. settle() lets a request and its effects
// finish before anything is checked. The wizard is shown or taken away through the session's
// presented flag, and a closed one is deleted, so a test that expects it to close follows it
// through a QPointer or on.wizard() rather than its reference. The runner belongs to the device's
// side and not to the sheet, which is why a request can outlast the sheet.
class WizardLogIn : public WizardFixture {
public:
    void SetUp() override { service.addAccount(email, password); }
};

TEST_F(WizardLogIn, AWrongPasswordKeepsTheFieldsAndTheRightOneJoinsAndListsTheDevices) {
    // Made before the device, so it also gathers what is logged while the device starts.
    DiagnosticLines diagnostics;
    ModelDevice& device = addModel("one");
    WizardOnDevice on(device, environment, opened);
    BackupWizard& wizard = present(device, on);
    WizardTextField& address = *wizard.pages().logInEmail;
    WizardTextField& secret = *wizard.pages().logInPassword;
    ASSERT_EQ(wizard.step(), WizardStep::logIn);
    EXPECT_FALSE(wizard.primaryButton()->isEnabled());

    // A pasted line break is dropped, blanks stay in the field.
    address.insert(QStringLiteral(" ada@example.org\n"));
    EXPECT_EQ(address.text(), " ada@example.org");
    type(secret, "wrong one");
    // Return is pressed in the address field, not in the password's, and must still send the form
    // exactly once.
    press(address, Qt::Key_Return);
    settle(device, on);
    const auto attempts = requestsTo("auth/login");
    ASSERT_EQ(attempts.size(), 1u) << "Return presses the default button alone";
    // The leading blank is trimmed from what is sent only; the field still holds it, as checked
    // below.
    EXPECT_THAT(attempts[0].body, HasSubstr("\"email\":\"ada@example.org\""));
    EXPECT_EQ(wizard.bannerText(), "Wrong address or password.");
    EXPECT_EQ(address.text(), " ada@example.org");
    EXPECT_EQ(secret.text(), "wrong one");
    EXPECT_TRUE(wizard.primaryButton()->isEnabled());

    retype(secret, password);
    // Taken before the click: once the log-in succeeds the wizard is deleted, and the reference
    // `wizard` may no longer be used.
    QPointer<BackupWizard> open(&wizard);
    click(*wizard.primaryButton());
    settle(device, on);
    EXPECT_TRUE(waitUntil([&] { return !open; }));
    EXPECT_EQ(device.sync().phase(), SyncPhase::on);
    // The list comes with the first synchronisation, after the log-in itself, so the device is
    // settled again at each try.
    EXPECT_TRUE(waitUntil([&] {
        device.settle();
        return device.sync().devices() && !device.sync().devices()->empty();
    })) << "the first pass lists the account's devices";
    // Neither the right password nor the refused one may reach the diagnostic lines.
    for (const std::string& line : diagnostics.lines) {
        EXPECT_THAT(line, Not(HasSubstr(password)));
        EXPECT_THAT(line, Not(HasSubstr("wrong one")));
    }
}

TEST_F(WizardLogIn, AStalledRequestRefusesToCloseAndItsFailureOutlivesTheSheet) {
    ModelDevice& device = addModel("one");
    WizardOnDevice on(device, environment, opened);
    BackupWizard& wizard = present(device, on);
    // The answer is held back for a second and a half, which leaves time to check the busy sheet,
    // and then refuses a log-in whose password is right.
    service.addFault({.method = "POST",
                      .path = "auth/login",
                      .stall = std::chrono::milliseconds(1500),
                      .status = 401,
                      .code = "credentials_invalid"});
    type(*wizard.pages().logInEmail, email);
    type(*wizard.pages().logInPassword, password);
    press(*wizard.pages().logInPassword, Qt::Key_Return);
    ASSERT_TRUE(on.runner.isBusy());
    QCoreApplication::processEvents();

    EXPECT_TRUE(wizard.findChild<QProgressBar*>("backup.progress")->isVisible());
    EXPECT_FALSE(wizard.cancelButton()->isEnabled());
    EXPECT_FALSE(wizard.pages().logInEmail->isEnabled());
    // Escape and close() are two ways out and both must be refused while the request runs; the
    // session's flag must not change either.
    press(wizard, Qt::Key_Escape);
    EXPECT_TRUE(wizard.isVisible()) << "Escape";
    EXPECT_FALSE(wizard.close()) << "the window's close";
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_TRUE(device.model().session().isBackupWizardPresented());

    // The settings window goes away under the request.
    device.model().session().setIsBackupWizardPresented(false);
    EXPECT_FALSE(on.wizard());
    settle(device, on);
    // With no sheet left to show it, the failure is still recorded in the session, for whoever
    // reads it next.
    EXPECT_EQ(device.model().session().backupFailure(), CloudError("credentials_invalid", 401));
}

TEST_F(WizardLogIn, CancelClosesTheSheetAndAbandonsTheSignupItStarted) {
    ModelDevice& device = addModel("one");
    WizardOnDevice on(device, environment, opened);
    BackupWizard& wizard = present(device, on);
    click(*wizard.pages().logInForgot);
    EXPECT_THAT(opened,
                ::testing::ElementsAre(QUrl("https://account.example.org/forgot?from=app")));
    click(*wizard.pages().openSignup);
    type(*wizard.pages().signupEmail, "bo@example.org");
    press(*wizard.pages().signupEmail, Qt::Key_Return);
    settle(device, on);
    ASSERT_TRUE(device.sync().signup());

    // No request is running now, so Escape closes the sheet, and the sign-up the driver had
    // recorded goes with it.
    press(wizard, Qt::Key_Escape);
    EXPECT_FALSE(on.wizard());
    EXPECT_FALSE(device.model().session().isBackupWizardPresented());
    EXPECT_EQ(device.sync().signup(), std::nullopt);
    // The sign-up branch is not remembered: the next wizard is back at the log-in, not at the
    // e-mail or code step.
    EXPECT_EQ(present(device, on).step(), WizardStep::logIn) << "a new wizard starts over";
}

TEST_F(WizardLogIn, AWizardOpenedWhileSyncIsOnClosesAtOnce) {
    ModelDevice& device = addModel("one");
    WizardOnDevice on(device, environment, opened);
    // Logs in through the driver, without a wizard, so sync is already on when the flag is raised
    // below.
    ASSERT_EQ(await([&](auto done) { device.sync().logIn(email, password, done); }), std::nullopt);
    device.model().session().setIsBackupWizardPresented(true);
    // The wizard has nothing to ask and lowers the flag itself, so the test waits for it to go
    // instead of closing it.
    EXPECT_TRUE(waitUntil([&] { return !on.wizard(); }));
    EXPECT_FALSE(device.model().session().isBackupWizardPresented());
}

} // namespace
} // namespace norvalle
