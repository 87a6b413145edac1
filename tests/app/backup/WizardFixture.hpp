#pragma once

// The account wizard over a whole model against the HTTPS test service, presented over a
// window of its own, in English, and driven as a user would: keys typed into its fields,
// Return, Escape and mouse clicks.

#include "app/backup/BackupWizard.hpp"
#include "app/backup/BackupWizardPresenter.hpp"
#include "app/backup/BackupWizardRunner.hpp"
#include "app/backup/WizardTextField.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "tests/app/backup/WizardFailureMessages.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/app/sync/TwoModels.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace norvalle {

// Made before the models, whose driver tests would otherwise make a core application.
struct WidgetApplicationFirst {
    WidgetApplicationFirst() { testing::shellApplication(); }
};

// One device's wizard: the program's runner and the presenter over a window.
struct WizardOnDevice {
    WizardOnDevice(ModelDevice& device, const ViewEnvironment& environment,
                   std::vector<QUrl>& opened)
        : runner(device.model(), shippedLimits()) {
        window.resize(700, 600);
        window.show();
        presenter = std::make_unique<BackupWizardPresenter>(
            window, BackupWizardContext{
                        device.model(), runner, environment,
                        [&environment](const CloudError& failure, bool signinCodeStep) {
                            return wizardFailureMessage(environment.phrases(), shippedLimits(),
                                                        failure, signinCodeStep);
                        },
                        "https://account.example.org/forgot?from=app",
                        [&opened](const QUrl& url) { opened.push_back(url); }});
    }

    BackupWizard* wizard() const { return presenter->wizard(); }

    BackupWizardRunner runner;
    QWidget window;
    std::unique_ptr<BackupWizardPresenter> presenter;
};

class WizardFixture : private WidgetApplicationFirst, public TwoModels {
public:
    static constexpr const char* newPassword = "a new password of mine";

    WizardFixture() {
        registerFonts(NORVALLE_RESOURCE_DIR);
        symbols = std::make_unique<Symbols>(NORVALLE_RESOURCE_DIR);
        environment = {&endToEndTexts(), nullptr, symbols.get(), std::make_shared<Look>()};
    }

    // A device with its wizard's runner and presenter.
    WizardOnDevice& addDevice(const std::string& machine) {
        ModelDevice& device = addModel(machine);
        wizards_.push_back(std::make_unique<WizardOnDevice>(device, environment, opened));
        return *wizards_.back();
    }

    // Opens the wizard as the backup tab does and waits for it to show.
    static BackupWizard& present(ModelDevice& device, WizardOnDevice& on) {
        device.model().session().setIsBackupWizardPresented(true);
        EXPECT_TRUE(on.wizard());
        EXPECT_TRUE(waitUntil([&] { return on.wizard() && on.wizard()->isVisible(); }));
        QCoreApplication::processEvents();
        return *on.wizard();
    }

    static void type(QWidget& field, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&field, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&field, &release);
        }
    }

    // Selects the field's text and types over it.
    static void retype(QWidget& field, const QString& text) {
        press(field, Qt::Key_A, Qt::ControlModifier);
        press(field, Qt::Key_Delete);
        type(field, text);
    }

    static void press(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(&target, &up);
    }

    // A mouse click near the start of the button's text, where a check box takes it too; a
    // hidden or disabled button takes none.
    static void click(QAbstractButton& button) {
        ASSERT_TRUE(button.isVisible()) << button.objectName().toStdString();
        const QPointF centre(std::min(button.width() / 2.0, 8.0), button.height() / 2.0);
        QMouseEvent down(QEvent::MouseButtonPress, centre, button.mapToGlobal(centre),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, centre, button.mapToGlobal(centre),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &up);
    }

    // Signs the device in to the account with its password, as the driver's caller would,
    // then takes it off again keeping the e-mail: the book then comes from that account.
    void signInThenLeave(ModelDevice& device, const std::string& address) {
        ASSERT_EQ(await([&](auto done) { device.sync().logIn(address, password, done); }),
                  std::nullopt);
        device.settle();
        ASSERT_EQ(device.sync().phase(), SyncPhase::on);
        bool left = false;
        device.sync().leave(false, [&left] { left = true; });
        ASSERT_TRUE(waitUntil([&] { return left; }));
        device.settle();
        ASSERT_EQ(device.sync().saved().email, address);
    }

    // Runs the event loop until the device's requests are answered.
    void settle(ModelDevice& device, WizardOnDevice& on) {
        EXPECT_TRUE(waitUntil([&] { return !on.runner.isBusy(); }));
        device.settle();
        QCoreApplication::processEvents();
    }

    // The requests that reached the service at this path.
    std::vector<testing::ServiceRequest> requestsTo(const std::string& path) const {
        std::vector<testing::ServiceRequest> found;
        for (const auto& request : service.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }

    std::unique_ptr<Symbols> symbols;
    ViewEnvironment environment;
    std::vector<QUrl> opened;

private:
    std::vector<std::unique_ptr<WizardOnDevice>> wizards_;
};

} // namespace norvalle
