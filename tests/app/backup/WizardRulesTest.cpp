// The account wizard's rules apart from its widgets: the step it shows, its counter, the
// e-mail test, the sign-in code, the e-mailed code's filter, the password length and the
// line breaks of single-line fields.
#include "app/backup/WizardFields.hpp"
#include "app/backup/WizardStep.hpp"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Signup = SyncDriver::Signup;

// The rules are plain functions from values to values, so the tests feed them tables of cases with
// no widget, device or service. The step comes from the phase, the wizard's flags and the driver's
// sign-up; the counter comes from the step. The field rules divide into those applied to what a
// field keeps, such as the code's filter and the dropped line breaks, and those applied to what is
// sent or accepted. This helper makes a sign-up at a given step, with a fixed address and nothing
// in its last field.
Signup signup(Signup::Step step) {
    return Signup{step, "ada@example.org", {}};
}

TEST(WizardStep, FollowsThePhaseThenTheFlagsThenTheDriversSignup) {
    struct Case {
        const char* reason;
        SyncPhase phase;
        WizardFlags flags;
        std::optional<Signup> signup;
        WizardStep expected;
    };
    // The first flag opens the sign-up branch and the second the sign-in code. With both set and
    // sync off the sign-up wins, as the case without a sign-up shows. The driver's sign-up then
    // picks the step inside that branch, and is ignored outside it.
    const Case cases[] = {
        {"sync on wins over everything",
         SyncPhase::on,
         {true, true},
         signup(Signup::Step::codeSent),
         WizardStep::signedIn},
        {"the log-in first", SyncPhase::off, {false, false}, std::nullopt, WizardStep::logIn},
        {"the sign-in code in place of the log-in",
         SyncPhase::off,
         {false, true},
         std::nullopt,
         WizardStep::signinCode},
        {"a sign-up the driver records shows only in the sign-up branch",
         SyncPhase::off,
         {false, false},
         signup(Signup::Step::newAccount),
         WizardStep::logIn},
        {"no sign-up yet", SyncPhase::off, {true, true}, std::nullopt, WizardStep::signupEmail},
        {"code sent",
         SyncPhase::off,
         {true, false},
         signup(Signup::Step::codeSent),
         WizardStep::signupCode},
        {"new account",
         SyncPhase::off,
         {true, false},
         signup(Signup::Step::newAccount),
         WizardStep::newPassword},
        {"existing account",
         SyncPhase::off,
         {true, false},
         signup(Signup::Step::existingAccount),
         WizardStep::existingPassword},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wizardStep(c.phase, c.flags, c.signup), c.expected) << c.reason;
}

TEST(WizardStep, CountsTheTwoStepsOfTheSignupOnly) {
    const Phrases french(NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"});
    const Phrases english(NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"});
    // The address and the mailed code share step 1, and either password step is step 2, so the
    // count never goes past two.
    EXPECT_EQ(wizardStepCounter(french, WizardStep::signupEmail, true), "Étape 1 sur 2");
    EXPECT_EQ(wizardStepCounter(french, WizardStep::signupCode, true), "Étape 1 sur 2");
    EXPECT_EQ(wizardStepCounter(english, WizardStep::newPassword, true), "Step 2 of 2");
    EXPECT_EQ(wizardStepCounter(english, WizardStep::existingPassword, true), "Step 2 of 2");
    for (const WizardStep step : {WizardStep::logIn, WizardStep::signinCode, WizardStep::signedIn})
        EXPECT_EQ(wizardStepCounter(english, step, true), std::nullopt);
    // The step alone is not enough: newPassword has a counter when the last argument is true and
    // none when it is false.
    EXPECT_EQ(wizardStepCounter(english, WizardStep::newPassword, false), std::nullopt);
}

TEST(WizardFields, TheEmailTestCountsTheNonEmptyPiecesAroundTheAtSign) {
    struct Case {
        const char* typed;
        bool valid;
        const char* sent;
    };
    const Case cases[] = {
        {"a@b.c", true, "a@b.c"},
        {" a@b.c\t", true, "a@b.c"},
        {"a@@b.c", true, "a@@b.c"},
        {"\u00a0a@b.c ", true, "a@b.c"},
        {"a@b", false, "a@b"},
        {"@b.c", false, "@b.c"},
        {"a@b@c.d", false, "a@b@c.d"},
        {"a.b@c", false, "a.b@c"},
        {"", false, ""},
        // A line break is no blank: it would be sent, so the field never keeps one.
        {"a@b.c\n", true, "a@b.c\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WizardFields::isValidEmail(QString::fromUtf8(c.typed)), c.valid) << c.typed;
        // Trimming does not depend on the verdict: a refused address is still checked for what it
        // would be sent as. A no-break space is trimmed like a plain one.
        EXPECT_EQ(WizardFields::trimmedEmail(QString::fromUtf8(c.typed)).toStdString(), c.sent)
            << c.typed;
    }
}

TEST(WizardFields, ASigninCodeIsSentAsItsEightSymbolsOrNotAtAll) {
    struct Case {
        const char* typed;
        std::optional<std::string> sent;
    };
    // Hyphens, blanks and the en dash are dropped and small letters raised. The look-alikes I, L,
    // O, 0 and 1 refuse the whole code and are not turned into another symbol. Seven or nine
    // symbols are refused too, and a dot or an underscore is no separator.
    const Case cases[] = {
        {"abcd-efgh", "ABCDEFGH"},   {"ABCD EFGH", "ABCDEFGH"},    {"ABCD\u2013EFGH", "ABCDEFGH"},
        {"ABCDEFGH", "ABCDEFGH"},    {"ABCD-EFGI", std::nullopt},  {"ABCD-EFGL", std::nullopt},
        {"ABCD-EFGO", std::nullopt}, {"ABCD-EFG0", std::nullopt},  {"ABCD-EFG1", std::nullopt},
        {"ABCD-EFG", std::nullopt},  {"ABCD-EFGHJ", std::nullopt}, {"ABCD.EFGH", std::nullopt},
        {"ABCD_EFGH", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WizardFields::signinCodeToSend(QString::fromUtf8(c.typed)), c.sent) << c.typed;
}

TEST(WizardFields, TheMailedCodeKeepsItsFirstSixAsciiDigits) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Other characters are dropped before the cut to six: "12 34 56" is eight characters long and
    // still keeps its six digits.
    const Case cases[] = {
        {"12 34 56", "123456"},
        {"1234567", "123456"},
        {"12a34b", "1234"},
        // Full-width and Arabic-Indic digits are numbers to Qt, not ASCII.
        {"\uff11\uff12\uff13456", "456"},
        {"\u0661\u0662\u0663123", "123"},
        {"", ""},
    };
    // Shows that QChar::isDigit() accepts an Arabic-Indic digit, so a filter relying on it would
    // let such digits through and fail the cases above.
    ASSERT_TRUE(QChar(0x0663).isDigit());
    for (const Case& c : cases)
        EXPECT_EQ(WizardFields::filteredSignupCode(QString::fromUtf8(c.typed)).toStdString(),
                  c.kept)
            << c.typed;
}

TEST(WizardFields, ANewPasswordIsMeasuredInWhatTheUserSees) {
    CloudLimits limits;
    limits.passwordMinLength = 10;
    limits.passwordMaxLength = 128;
    struct Case {
        const char* reason;
        QString password;
        bool acceptable;
    };
    // Both bounds are included: 10 and 128 pass, 9 and 129 do not. A flag is two code points and
    // four UTF-16 units, so five flags make 20 units and 10 code points but only 5 visible
    // characters, and are refused. Ten letters with a combining accent are 20 code points and
    // count as 10.
    const Case cases[] = {
        {"9", QString(9, u'x'), false},
        {"10", QString(10, u'x'), true},
        {"128", QString(128, u'x'), true},
        {"129", QString(129, u'x'), false},
        {"ten flags of two code points each", QString::fromUtf8("🇫🇷").repeated(10), true},
        {"five flags", QString::fromUtf8("🇫🇷").repeated(5), false},
        {"accented letters, combining marks included", QString::fromUtf8("e\u0301").repeated(10),
         true},
        {"blanks count", QString(10, u' '), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WizardFields::isAcceptableNewPassword(c.password, limits), c.acceptable)
            << c.reason;
    // Four regional letters in a row must pair up as two flags, neither as one long cluster nor as
    // four.
    EXPECT_EQ(WizardFields::graphemeCount(QString::fromUtf8("🇫🇷🇩🇪")), 2);
}

TEST(WizardFields, SingleLineFieldsDropLineBreaks) {
    EXPECT_EQ(WizardFields::withoutLineBreaks("a@b.c\n"), "a@b.c");
    // A carriage return with its line feed, and the Unicode line separator, vanish without leaving
    // a blank, so a pasted address is joined up again.
    EXPECT_EQ(WizardFields::withoutLineBreaks("a@b\r\n.c\u2028"), "a@b.c");
    // Only line breaks go: inner blanks and tabs are left as they are.
    EXPECT_EQ(WizardFields::withoutLineBreaks("a b\tc"), "a b\tc");
}

} // namespace
} // namespace norvalle
