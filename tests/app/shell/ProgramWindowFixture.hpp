#pragma once

// The program's window with its real screens and sheets over the shell fixture's model,
// shown at its first size (1180 x 800).

#include "app/shell/program/ProgramWindow.hpp"
#include "app/shell/program/StartupChecks.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"

#include <QCoreApplication>
#include <memory>
#include <optional>

namespace norvalle {

class ProgramWindowFixture : public ShellViewFixture {
protected:
    void SetUp() override {
        ShellViewFixture::SetUp();
        checks = StartupChecks::load(NORVALLE_RESOURCE_DIR, "en");
        ASSERT_TRUE(checks);
        program = std::make_unique<ProgramWindow>(ProgramWindow::Parts{*model,
                                                                       clock,
                                                                       englishTexts(),
                                                                       *checks,
                                                                       NORVALLE_RESOURCE_DIR,
                                                                       *calendar,
                                                                       defaults,
                                                                       {}});
        program->window().resize(1180, 800);
        program->show();
        settle();
    }
    void TearDown() override { program.reset(); }

    static void settle() {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    std::optional<StartupChecks> checks;
    std::unique_ptr<ProgramWindow> program;
};

} // namespace norvalle
