// The settings window with the program's six tabs, in English and French at the
// desktop's text scalings 1, 1.25, 1.5 and 2: every tab lays out to the window's width,
// with no side scroll bar and every text whole, and the window keeps one height from tab
// to tab. Pictures of the French tabs at 1.5 and 2 go to shell-shots/.

#include "app/backup/BackupRunner.hpp"
#include "app/backup/BackupSettingsTab.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/shell/AgendaSettingsTab.hpp"
#include "app/shell/GeneralSettingsTab.hpp"
#include "app/shell/ProfileSettingsTab.hpp"
#include "app/shell/ProgramSettings.hpp"
#include "app/shell/ReadCalendarsSettingsTab.hpp"
#include "app/shell/RemindersSettingsTab.hpp"
#include "app/shell/SettingsWindow.hpp"
#include "tests/app/backup/BackupTexts.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"
#include "tests/support/CutTexts.hpp"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <sstream>

namespace norvalle {
namespace {

// One parameter of the suite: the language and the desktop scaling a whole run of the test is made
// with.
struct SettingsLook {
    std::string language;
    double scaling;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's own
// namespace. Without it a failure would show the parameter as raw bytes.
void PrintTo(const SettingsLook& look, std::ostream* out) {
    *out << look.language << " at scaling " << look.scaling;
}

// Crosses two languages with four scalings into eight looks, the languages outermost: English at 1
// comes first and French at 2 last.
std::vector<SettingsLook> settingsLooks() {
    std::vector<SettingsLook> looks;
    for (const char* language : {"en", "fr"})
        for (const double scaling : {1.0, 1.25, 1.5, 2.0})
            looks.push_back({language, scaling});
    return looks;
}

class SettingsTabsFitTest : public ShellViewFixture,
                            public ::testing::WithParamInterface<SettingsLook> {
protected:
    void SetUp() override {
        ShellViewFixture::SetUp();
        // The scaling is turned into a text size here, before any tab exists, because the
        // factories below hand this environment to each tab they make.
        env = environment(ColorScheme::light, textSizeForScaling(GetParam().scaling),
                          GetParam().language);
        runner = std::make_unique<BackupRunner>(*model);
    }
    void TearDown() override { runner.reset(); }

    // The tabs as the program makes them.
    SettingsWindow::Tabs programTabs() {
        // The slot number is the tab's place in the window. The factories hold the fixture's
        // pointer and read its members only when called, so the fixture must outlive the window.
        SettingsWindow::Tabs tabs;
        tabs[0] = [this](QWidget* parent) {
            return new GeneralSettingsTab(env, settings, model->presence(),
                                          {{"en", "fr"}, {"", "", "", "fr_FR.UTF-8"}, "fr", [] {}},
                                          parent);
        };
        tabs[1] = [this](QWidget* parent) {
            return new AgendaSettingsTab(*model, *calendar, env, parent);
        };
        tabs[2] = [this](QWidget* parent) {
            return new ReadCalendarsSettingsTab(*model, *calendar, env, parent);
        };
        tabs[3] = [this](QWidget* parent) { return new RemindersSettingsTab(*model, env, parent); };
        tabs[4] = [this](QWidget* parent) {
            return new ProfileSettingsTab(*model, content, env, parent);
        };
        tabs[5] = [this](QWidget* parent) {
            return new BackupSettingsTab(
                {*model, *runner, clock, backupLimits(), QUrl("https://account.norvalle.app/")},
                env, parent);
        };
        return tabs;
    }

    ViewEnvironment env;
    ProgramSettings settings{defaults};
    std::unique_ptr<BackupRunner> runner;
};

TEST_P(SettingsTabsFitTest, EveryTabLaysOutToTheWindowsWidthAtOneHeight) {
    SettingsWindow window(*model, env, programTabs());
    window.show();
    QCoreApplication::processEvents();
    // Taken once the window is shown and its first events are handled. Each later tab is held to
    // this size.
    const QSize size = window.size();
    for (int index = 0; index < window.tabs()->count(); ++index) {
        window.tabs()->setCurrentIndex(index);
        // Laying out one tab can post further layout events, so several turns are given before
        // anything is measured.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        const std::string what = "tab " + std::to_string(index);
        EXPECT_EQ(window.size(), size) << what << ": the window keeps its size";
        // The search goes through all descendants, so an area nested inside a page is held to the
        // same rule as the page's own.
        for (const QScrollArea* area :
             window.tabs()->currentWidget()->findChildren<QScrollArea*>()) {
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << what;
            // An area may have no widget set, and there is then no width to compare.
            if (area->widget()) {
                // Catches content wider than its view even where the side bar's policy keeps it
                // hidden, which the check above would miss.
                EXPECT_LE(area->widget()->width(), area->viewport()->width()) << what;
            }
        }
        // Walks the whole window rather than the page alone.
        const TextWalk walk = walkTexts(window);
        std::ostringstream lines;
        for (const std::string& cut : walk.cuts)
            lines << "\n  " << cut;
        EXPECT_TRUE(walk.cuts.empty()) << what << " draws texts cut:" << lines.str();
        // Only two of the eight looks leave pictures, such as settings-tab0-fr-150 for the first
        // tab at 1.5.
        if (GetParam().language == "fr" && GetParam().scaling >= 1.5)
            shoot(window, "settings-tab" + std::to_string(index) + "-fr-" +
                              std::to_string(int(GetParam().scaling * 100)));
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, SettingsTabsFitTest, ::testing::ValuesIn(settingsLooks()),
                         [](const ::testing::TestParamInfo<SettingsLook>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so 1.25 is written as 125, giving enScaling125. The names
                             // must also differ from each other.
                             return info.param.language + "Scaling" +
                                    std::to_string(int(info.param.scaling * 100));
                         });

} // namespace
} // namespace norvalle
