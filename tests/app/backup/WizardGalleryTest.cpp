// Renders the account wizard at each of its steps, with its failure banner and while a
// request runs, both forms of the other-account question, the offer card and the
// returning user's block, light and dark, in French and English, as PNG files in the
// build folder's gallery/; and checks a few telling pixels.
#include "app/backup/BackupOfferCard.hpp"
#include "app/backup/BackupWizard.hpp"
#include "app/backup/BackupWizardRunner.hpp"
#include "app/backup/ReturningUserBlock.hpp"
#include "app/backup/WizardTextField.hpp"
#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "tests/app/backup/WizardFailureMessages.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Signup = SyncDriver::Signup;

// Each test runs once per look, and SetUp gathers what that look needs: its phrases, the symbols,
// a scaled type and colour scheme, then a model, a runner and a window to parent the sheets. The
// wizard's step follows from the driver's sign-up and the session's values, so a test puts these
// in place and then calls wizard(), or changes them afterwards to see an open sheet follow.
// shoot() settles the widget, fits it to its contents and saves the picture under the shot's and
// the look's names. holds() then looks in that picture for a token's colour.
class WizardGallery : public AppModelFixture, public ::testing::WithParamInterface<GalleryLook> {
public:
    std::unique_ptr<Symbols> symbols;
    ViewEnvironment environment;
    std::unique_ptr<BackupWizardRunner> runner;
    std::unique_ptr<QWidget> window;

    // The order matters: Qt wants its application object before fonts are registered or a widget
    // is made, and the runner is built on the model, so makeModel() comes before it.
    void SetUp() override {
        AppModelFixture::SetUp();
        testing::shellApplication();
        registerFonts(NORVALLE_RESOURCE_DIR);
        symbols = std::make_unique<Symbols>(NORVALLE_RESOURCE_DIR);
        const GalleryLook& look = GetParam();
        // The environment takes the bare addresses of the phrases and of the symbols, so `symbols`
        // must live as long as anything drawn with it.
        environment = {&textsIn(look.language), nullptr, symbols.get(),
                       std::make_shared<Look>(look.scheme, TypeScale::fromDesktop(look.size))};
        backupOffer = {1, {7}};
        makeModel();
        // These limits come back through runner->limits() in wizard(), where the failure messages
        // get their own copy.
        CloudLimits limits;
        limits.codeTtlMinutes = 15;
        limits.passwordMinLength = 10;
        limits.passwordMaxLength = 128;
        runner = std::make_unique<BackupWizardRunner>(*model, limits);
        window = std::make_unique<QWidget>();
        window->resize(700, 700);
        window->show();
    }

    // The window goes first: a sheet still parented to it would be deleted with it, while the
    // runner that sheet refers to is still there.
    void TearDown() override {
        window.reset();
        runner.reset();
    }

    // The caller owns the sheet even though `window` is its parent. Qt takes a deleted child off
    // its parent's list, so it is not deleted twice as long as the returned pointer goes before
    // TearDown resets the window.
    std::unique_ptr<BackupWizard> wizard(bool isSigningUp) {
        const CloudLimits limits = runner->limits();
        const Phrases& phrases = environment.phrases();
        auto made = std::make_unique<BackupWizard>(
            BackupWizardContext{*model,
                                *runner,
                                environment,
                                [&phrases, limits](const CloudError& failure, bool signin) {
                                    return wizardFailureMessage(phrases, limits, failure, signin);
                                },
                                std::nullopt,
                                {}},
            isSigningUp, window.get());
        made->show();
        // Lets the events posted by show() run, so that the caller finds a laid-out sheet.
        QCoreApplication::processEvents();
        return made;
    }

    // Pending events are handled before the size is fitted, since a change just made to the widget
    // may still be waiting to alter its layout. A picture that cannot be saved fails the test but
    // is still returned, so the pixel checks go on.
    QImage shoot(QWidget& widget, const std::string& name) {
        QCoreApplication::processEvents();
        widget.adjustSize();
        const QImage image = galleryPicture(widget, environment.color(ColorTokens::paper));
        EXPECT_TRUE(saveGalleryPicture(image, NORVALLE_GALLERY_DIR,
                                       "backup-" + name + "-" + GetParam().name))
            << name;
        return image;
    }

    // Whether some pixel of the picture is near the token's colour in this look.
    bool holds(const QImage& image, const ColorToken& token) const {
        const QColor wanted = environment.color(token);
        // One pixel in four is read. Any patch two pixels wide and two high holds a sampled one,
        // so only finer details can be missed.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QColor seen = image.pixelColor(x, y);
                // The three channel differences are added up and must stay under 24: 8, 8 and 7
                // make 23 and match, 8 on each channel makes 24 and does not.
                if (std::abs(seen.red() - wanted.red()) + std::abs(seen.green() - wanted.green()) +
                        std::abs(seen.blue() - wanted.blue()) <
                    24)
                    return true;
            }
        return false;
    }
};

TEST_P(WizardGallery, EveryStepOfTheWizard) {
    struct Shot {
        const char* name;
        bool isSigningUp;
        std::optional<Signup> signup;
        WizardStep step;
    };
    const Shot shots[] = {
        {"login", false, std::nullopt, WizardStep::logIn},
        {"signup-email", true, std::nullopt, WizardStep::signupEmail},
        {"signup-code", true, Signup{Signup::Step::codeSent, "ada@example.org", {}},
         WizardStep::signupCode},
        {"new-password", true, Signup{Signup::Step::newAccount, "ada@example.org", "t"},
         WizardStep::newPassword},
        {"existing-password", true, Signup{Signup::Step::existingAccount, "ada@example.org", {}},
         WizardStep::existingPassword},
    };
    for (const Shot& shot : shots) {
        // Set before the sheet is built, as the step is checked right after; an empty value also
        // clears the sign-up of the shot before.
        syncChanges.signup = shot.signup;
        auto made = wizard(shot.isSigningUp);
        // Stops here on a wrong step, which would otherwise be saved under another step's name.
        ASSERT_EQ(made->step(), shot.step) << shot.name;
        const QImage image = shoot(*made, std::string("wizard-") + shot.name);
        // The picture has two pixels for each unit of width, so a sheet that kept its fixed width
        // through adjustSize() comes out at twice sheetWidth.
        EXPECT_EQ(image.width(), 2 * BackupWizard::sheetWidth) << shot.name;
    }
    // The last step comes from the session and not from the driver: with the sign-up cleared, a
    // waiting sign-in code opens the sheet on the code's step, although it is asked for as a
    // log-in.
    syncChanges.signup.reset();
    model->session().setSigninCode("ABCDEFGH");
    auto signin = wizard(false);
    ASSERT_EQ(signin->step(), WizardStep::signinCode);
    shoot(*signin, "wizard-signin-code");
}

TEST_P(WizardGallery, TheFailureBannerAndABusyWizard) {
    auto made = wizard(false);
    WizardTextField& address = *made->pages().logInEmail;
    address.insert("ada@example.org");
    made->pages().logInPassword->insert("wrong password");
    // Set after the sheet is open, so the banner has to follow the session without the wizard
    // being built again.
    model->session().setBackupFailure(CloudError("credentials_invalid", 401));
    ASSERT_FALSE(made->bannerText().isEmpty());
    EXPECT_TRUE(holds(shoot(*made, "wizard-failure"), ColorTokens::coralText));

    // Both fields were filled above, so the main button is drawn enabled, in the accent colour,
    // even with the failure showing.
    EXPECT_TRUE(holds(shoot(*made, "wizard-failure"), ColorTokens::accentFill))
        << "a complete form's button";
    // Must return true, as the busy picture means nothing unless the request was accepted.
    ASSERT_TRUE(runner->logIn(address.text(), "wrong password"));
    shoot(*made, "wizard-busy");
    EXPECT_FALSE(made->primaryButton()->isEnabled());
    EXPECT_EQ(made->bannerText(), "") << "a request starts without the banner";
}

TEST_P(WizardGallery, BothQuestionsOfAnotherAccount) {
    struct Shot {
        const char* name;
        SyncDriver::OtherAccount other;
    };
    // An empty first address stands for a book with no known account, which turns the question
    // into the one about joining.
    for (const Shot& shot : {Shot{"other-account", {"ada@example.org", "bo@example.org"}},
                             Shot{"join-account", {"", "bo@example.org"}}}) {
        auto made = wizard(false);
        syncChanges.otherAccount = shot.other;
        // Assigning the value tells nobody; the signal is what makes the open wizard look at it
        // and put the question.
        emit syncChanges.driver->otherAccountChanged();
        ASSERT_TRUE(made->otherAccountAlert()) << shot.name;
        shoot(*made->otherAccountAlert(), shot.name);
        // Withdraws the question while this sheet is still open, so the next wizard of the loop
        // does not start with it.
        syncChanges.otherAccount.reset();
        emit syncChanges.driver->otherAccountChanged();
    }
}

TEST_P(WizardGallery, TheOfferCardAndTheReturningBlock) {
    QWidget host;
    host.setFixedWidth(360);
    applyLook(host, environment);
    // Owned by `host`, like the card by `cardHost` below: both hosts are on the stack and delete
    // their child when the test ends.
    auto* block = new ReturningUserBlock(*model, environment, &host);
    host.show();
    shoot(*block, "returning-block");

    // The book gets its one thing after the returning user's block is drawn and before the offer
    // card is built.
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        const Tracker thing = ActionFixture::thing("t-1", "Water the plants", Schedule::once());
        state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
    });
    QWidget cardHost;
    cardHost.setFixedWidth(360);
    applyLook(cardHost, environment);
    auto* card = new BackupOfferCard(*model, environment, &cardHost);
    // Without a fixed width, adjustSize() in shoot() could bring the card to another width than
    // its host's.
    card->setFixedWidth(360);
    // A child widget counts as visible only when its parent is shown, so this comes before the
    // isVisible() check.
    cardHost.show();
    ASSERT_TRUE(card->isVisible());
    EXPECT_TRUE(holds(shoot(*card, "offer-card"), ColorTokens::accentFill));
}

// The wizard is drawn at the standard size only.
INSTANTIATE_TEST_SUITE_P(
    Looks, WizardGallery,
    ::testing::Values(GalleryLook{ColorScheme::light, "en", TextSize::large, "light-en"},
                      GalleryLook{ColorScheme::dark, "en", TextSize::large, "dark-en"},
                      GalleryLook{ColorScheme::light, "fr", TextSize::large, "light-fr"},
                      GalleryLook{ColorScheme::dark, "fr", TextSize::large, "dark-fr"}),
    underscoredName);

} // namespace
} // namespace norvalle
