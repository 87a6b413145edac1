#pragma once

// The program's window with its real screens and sheets over the shell fixture's model,
// in the model's language, shown at its first size (1180 x 800). The desktop's font, which
// a test may change, is put back after it.

#include "app/shell/program/ProgramWindow.hpp"
#include "app/shell/program/StartupChecks.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QScreen>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace norvalle {

class ProgramWindowFixture : public ShellViewFixture {
protected:
    void SetUp() override {
        keepDesktopFont();
        ShellViewFixture::SetUp();
        makeProgram();
    }
    void TearDown() override {
        program.reset();
        if (QApplication::font() != desktop)
            QApplication::setFont(desktop);
    }

    // The font the desktop gives the program, to be put back after the test.
    void keepDesktopFont() {
        testing::shellApplication();
        desktop = QApplication::font();
    }
    // The window over the model, at its first size and shown; `beforeShown` runs once it
    // is made. With `keptInsideScreen`, the first size is brought inside the screen's
    // available area before the window shows, as the program does.
    void makeProgram(const std::function<void()>& beforeShown = {}) {
        checks = StartupChecks::load(NORVALLE_RESOURCE_DIR, language);
        ASSERT_TRUE(checks);
        program = std::make_unique<ProgramWindow>(ProgramWindow::Parts{
            *model, clock, *texts, *checks, NORVALLE_RESOURCE_DIR, *calendar, defaults, {}});
        if (beforeShown)
            beforeShown();
        program->window().resize(1180, 800);
        if (keptInsideScreen)
            program->window().keepInside(program->window().screen()->availableGeometry());
        program->show();
        settle();
    }

    // The desktop's font at `points`, as a desktop tells the program.
    void setDesktopFontSize(double points) {
        QFont font = desktop;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }

    static void settle() {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    // The language of the program's texts, which the model speaks in too.
    std::string language = "en";
    bool keptInsideScreen = false;
    std::optional<StartupChecks> checks;
    std::unique_ptr<ProgramWindow> program;
    QFont desktop;
};

} // namespace norvalle
