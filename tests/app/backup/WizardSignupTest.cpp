// The sign-up branch of the account wizard end to end: the mailed code, its refusals,
// and the two password steps, against the HTTPS test service.
#include "app/presentation/gui/PlainLabel.hpp"
#include "tests/app/backup/WizardFixture.hpp"
#include "tests/support/DiagnosticLines.hpp"

#include <QCheckBox>
#include <QPushButton>
#include <gmock/gmock.h>

namespace norvalle {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The tests walk the branch as a user would: address, mailed code, password, each sent with Return
// or the main button and settled before the next. Codes are read from the test service's mailbox,
// and the step is read back from the wizard, because the driver's sign-up decides it after each
// answer. A refusal leaves the wizard open with a banner, either on the same step or on the one
// the driver moved to. Only a finished sign-up turns sync on and closes it.
class WizardSignup : public WizardFixture {
public:
    // From the log-in step to the mailed code's step.
    void startSignup(ModelDevice& device, WizardOnDevice& on, const QString& address) {
        // The wizard must already be presented: on.wizard() is followed without a check.
        BackupWizard& wizard = *on.wizard();
        click(*wizard.pages().openSignup);
        ASSERT_EQ(wizard.step(), WizardStep::signupEmail);
        type(*wizard.pages().signupEmail, address);
        press(*wizard.pages().signupEmail, Qt::Key_Return);
        settle(device, on);
        // The ASSERTs here end this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(wizard.step(), WizardStep::signupCode);
    }

    QString lastCode(const std::string& address) {
        // Takes the newest code, which matters after a resend. ASSERT cannot be used in a function
        // that returns a value, so an empty mailbox fails the test and gives an empty string
        // instead of reading past the end.
        const auto codes = service.mailbox(address);
        EXPECT_FALSE(codes.empty());
        return codes.empty() ? QString() : QString::fromStdString(codes.back());
    }
};

TEST_F(WizardSignup, TheMailedCodeAndANewPasswordMakeTheAccountAndCloseTheWizard) {
    DiagnosticLines diagnostics;
    struct Case {
        const char* machine;
        const char* address;
        bool tickConsent;
    };
    // The two sign-ups share one service, so each has its own device and address; a second one for
    // the same address would find an account.
    for (const Case c :
         {Case{"one", "ada@example.org", false}, Case{"two", "bo@example.org", true}}) {
        ModelDevice& device = addModel(c.machine);
        WizardOnDevice on(device, environment, opened);
        BackupWizard& wizard = present(device, on);
        EXPECT_EQ(wizard.windowModality(), Qt::WindowModal);
        EXPECT_EQ(wizard.width(), BackupWizard::sheetWidth);
        EXPECT_EQ(wizard.step(), WizardStep::logIn);
        EXPECT_EQ(wizard.counterText(), "");
        ASSERT_NO_FATAL_FAILURE(startSignup(device, on, c.address));
        EXPECT_EQ(wizard.counterText(), "Step 1 of 2");

        type(*wizard.pages().codeField, lastCode(c.address));
        press(*wizard.pages().codeField, Qt::Key_Return);
        settle(device, on);
        ASSERT_EQ(wizard.step(), WizardStep::newPassword) << wizard.bannerText().toStdString();
        EXPECT_EQ(wizard.counterText(), "Step 2 of 2");

        type(*wizard.pages().newPassword, newPassword);
        // The box is left alone in the first case, which shows that consent is off unless the user
        // ticks it, and that the refusal is sent too.
        if (c.tickConsent)
            click(*wizard.pages().newsConsent);
        // Taken while the wizard still exists; after the settle below, `wizard` may refer to a
        // deleted sheet.
        QPointer<BackupWizard> open(&wizard);
        press(*wizard.pages().newPassword, Qt::Key_Return);
        settle(device, on);
        EXPECT_TRUE(waitUntil([&] { return !open; })) << "the wizard closes once sync is on";
        EXPECT_EQ(device.sync().phase(), SyncPhase::on);
        EXPECT_FALSE(device.model().session().isBackupWizardPresented());

        const auto created = requestsTo("signup/password");
        ASSERT_FALSE(created.empty());
        // back() is this case's request, since the list also holds the one from the case before.
        EXPECT_THAT(created.back().body, HasSubstr(c.tickConsent ? "\"marketingConsent\":true"
                                                                 : "\"marketingConsent\":false"));
    }
    // Checked after both sign-ups, against the password and all the codes mailed to either
    // address.
    for (const std::string& line : diagnostics.lines) {
        EXPECT_THAT(line, Not(HasSubstr(newPassword)));
        for (const char* address : {"ada@example.org", "bo@example.org"})
            for (const std::string& code : service.mailbox(address))
                EXPECT_THAT(line, Not(HasSubstr(code)));
    }
}

TEST_F(WizardSignup, TheCodeStepFiltersTheCodeAndNamesWrongSpentAndLateCodes) {
    ModelDevice& device = addModel("one");
    WizardOnDevice on(device, environment, opened);
    BackupWizard& wizard = present(device, on);
    ASSERT_NO_FATAL_FAILURE(startSignup(device, on, "ada@example.org"));
    WizardTextField& field = *wizard.pages().codeField;

    // The blank and the letter are dropped as they are typed. Four digits are not a whole code, so
    // the button stays disabled.
    type(field, "12 a34");
    EXPECT_EQ(field.text(), "1234");
    EXPECT_FALSE(wizard.primaryButton()->isEnabled());
    // "1234" and "5678" would make eight digits; the field stops at the first six, which is a
    // complete but wrong code.
    type(field, "5678");
    EXPECT_EQ(field.text(), "123456") << "six digits at most";
    // Guards the loop below: if the service happened to mail 123456, the wrong attempts would
    // succeed.
    ASSERT_NE(lastCode("ada@example.org"), "123456");
    // Five wrong tries get the same message. The sixth, with the same digits, is refused because
    // the code is used up, which gets a message of its own.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        press(field, Qt::Key_Return);
        settle(device, on);
        EXPECT_EQ(wizard.bannerText(), "This code is not right.") << attempt;
        EXPECT_EQ(field.text(), "123456") << "a failure keeps the field";
    }
    press(field, Qt::Key_Return);
    settle(device, on);
    EXPECT_EQ(wizard.bannerText(), "Too many attempts. Ask for a new code.");

    // Asking for a new code clears the banner, and the wizard stays on the same step.
    click(*wizard.pages().resend);
    settle(device, on);
    EXPECT_EQ(wizard.bannerText(), "");
    // Sixteen minutes is one past the fifteen that a code lives. Only the service's time is moved,
    // so it is the service that finds the code too old.
    service.setNow(clock.wallNow() + std::chrono::minutes(16));
    retype(field, lastCode("ada@example.org"));
    click(*wizard.primaryButton());
    settle(device, on);
    EXPECT_EQ(wizard.bannerText(), "This code has expired: it is only valid for 15 minutes.");
    EXPECT_EQ(wizard.step(), WizardStep::signupCode);

    // Going back keeps the address for correction but empties the code field, as a code belongs to
    // the address it was mailed to.
    click(*wizard.pages().otherAddress);
    EXPECT_EQ(wizard.step(), WizardStep::signupEmail);
    EXPECT_EQ(wizard.bannerText(), "");
    EXPECT_EQ(wizard.pages().signupEmail->text(), "ada@example.org");
    EXPECT_EQ(field.text(), "");
}

TEST_F(WizardSignup, ARefusedPasswordMovesToTheStepTheDriverNames) {
    struct Case {
        const char* reason;
        // Run once the code has been accepted and before the password is sent, so that only the
        // last request is refused.
        std::function<void(const std::string& address)> refuse;
        WizardStep expected;
        const char* banner;
    };
    const Case cases[] = {
        {"an account was made for the address meanwhile",
         [this](const std::string& address) { service.addAccount(address, password); },
         WizardStep::existingPassword, "An account already exists with this address."},
        {"the sign-up ran out",
         [this](const std::string&) {
             // The service answers the password request with this refusal instead of making the
             // account.
             service.addFault({.method = "POST",
                               .path = "signup/password",
                               .status = 400,
                               .code = "signup_invalid"});
         },
         WizardStep::signupEmail, "The sign-up has expired. Please start again."},
    };
    int machine = 0;
    for (const Case& c : cases) {
        const std::string address = "user" + std::to_string(++machine) + "@example.org";
        ModelDevice& device = addModel("machine" + std::to_string(machine));
        WizardOnDevice on(device, environment, opened);
        BackupWizard& wizard = present(device, on);
        ASSERT_NO_FATAL_FAILURE(startSignup(device, on, QString::fromStdString(address)));
        type(*wizard.pages().codeField, lastCode(address));
        press(*wizard.pages().codeField, Qt::Key_Return);
        settle(device, on);
        ASSERT_EQ(wizard.step(), WizardStep::newPassword) << c.reason;

        // The wizard is already on the new password's step, so the change at the service shows
        // only when the password is sent.
        c.refuse(address);
        type(*wizard.pages().newPassword, newPassword);
        press(*wizard.pages().newPassword, Qt::Key_Return);
        settle(device, on);
        EXPECT_EQ(wizard.step(), c.expected) << c.reason;
        EXPECT_EQ(wizard.bannerText(), c.banner) << c.reason;
        EXPECT_EQ(device.sync().phase(), SyncPhase::off) << c.reason;
        // The driver now knows of an account, so the wizard asks for that account's password. The
        // text moves from one password field to the other, and the address is named so the user
        // knows which account is meant.
        if (c.expected == WizardStep::existingPassword) {
            EXPECT_THAT(wizard.pages().existingIntro->text().toStdString(), HasSubstr(address));
            EXPECT_EQ(wizard.pages().existingPassword->text(), newPassword)
                << "a failure keeps the password";
        } else {
            // Starting again does not mean typing the address again: the first step still has it.
            EXPECT_EQ(wizard.pages().signupEmail->text().toStdString(), address);
        }
    }
}

} // namespace
} // namespace norvalle
