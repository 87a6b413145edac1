// Renders the root view (sidebar, toolbar, a no-result screen and a toast) and the
// settings window's six tabs in French and English, light and dark, at the standard and an
// accessibility size, as PNG files in the build folder's shell-shots/.

#include "app/backup/BackupRunner.hpp"
#include "app/backup/BackupSettingsTab.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/model/state/UndoManager.hpp"
#include "app/shell/AgendaSettingsTab.hpp"
#include "app/shell/GeneralSettingsTab.hpp"
#include "app/shell/ProfileSettingsTab.hpp"
#include "app/shell/ProgramSettings.hpp"
#include "app/shell/ReadCalendarsSettingsTab.hpp"
#include "app/shell/RemindersSettingsTab.hpp"
#include "app/shell/RootView.hpp"
#include "app/shell/SettingsWindow.hpp"
#include "app/views/SearchNoResult.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"
#include "tests/support/GalleryLooks.hpp"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Each test body runs once per gallery look. SetUp turns the look into `env`, the tests build
// their views from it, and `shoot` gives back the picture whose colours are then counted.
class ShellGalleryTest : public ShellViewFixture,
                         public ::testing::WithParamInterface<GalleryLook> {
protected:
    void SetUp() override {
        addCalendarsFirst();
        ShellViewFixture::SetUp();
        const GalleryLook& look = GetParam();
        // Set after the base set-up and before a test body runs, because the view factories in the
        // tests read `env` when they are called.
        env = environment(look.scheme, look.size, look.language);
    }

    void addCalendarsFirst() { addCalendars(); }

    // How many different colours a picture has, up to a few.
    static int colours(const QImage& image) {
        // Samples every seventh pixel both ways and stops at the eighth colour, so the answer lies
        // between 0 and 8. An 1180 by 800 picture gives at most 169 × 115 samples. A picture of no
        // size gives 0, and a one-pixel line can fall between samples.
        std::set<QRgb> seen;
        for (int y = 0; y < image.height() && seen.size() < 8; y += 7)
            for (int x = 0; x < image.width() && seen.size() < 8; x += 7)
                seen.insert(image.pixel(x, y));
        return int(seen.size());
    }

    ViewEnvironment env;
    UndoManager undo;
};

TEST_P(ShellGalleryTest, RendersTheRootViewWithAToast) {
    RootView::Parts parts;
    // Only this slot gets a factory, so the session has to be on the same screen before the shot.
    parts.screens[static_cast<std::size_t>(Screen::todo)] = [this](QWidget* parent) {
        return new SearchNoResult(*model, env, parent);
    };
    RootView root(*model, env, NORVALLE_RESOURCE_DIR, &undo, std::move(parts));
    root.resize(1180, 800);
    model->session().setScreen(Screen::todo);
    model->session().setSearch("dentist");
    model->showToast(GetParam().language == "fr"
                         ? "Contrôle chez le dentiste fait ; il revient dans un an environ, vers "
                           "la mi-mars"
                         : "Dental check-up done; it comes back in about a year, around mid-March",
                     std::nullopt, Toast::Button::undo);
    const QImage image = shoot(root, "root-" + GetParam().name);
    // A picture of one flat colour counts as 1 and fails here.
    EXPECT_GE(colours(image), 4);
}

TEST_P(ShellGalleryTest, RendersTheSettingsTabs) {
    model->setWeekHours(8, 20);
    calendars->folder = "/home/camille/.local/share/calendars";
    ProgramSettings settings(defaults);
    SettingsWindow::Tabs tabs;
    // The factories hold references to locals such as `settings` and `runner`. Those are declared
    // before `window`, so they are destroyed after it; keep that order when adding one.
    tabs[0] = [&](QWidget* parent) {
        return new GeneralSettingsTab(
            env, settings, model->presence(),
            {{"en", "fr"}, {"", "", "", "fr_FR.UTF-8"}, GetParam().language, {}}, parent);
    };
    tabs[1] = [&](QWidget* parent) {
        return new AgendaSettingsTab(*model, *calendar, env, parent);
    };
    tabs[2] = [&](QWidget* parent) {
        return new ReadCalendarsSettingsTab(*model, *calendar, env, parent);
    };
    tabs[3] = [&](QWidget* parent) { return new RemindersSettingsTab(*model, env, parent); };
    tabs[4] = [&](QWidget* parent) { return new ProfileSettingsTab(*model, content, env, parent); };
    BackupRunner runner(*model);
    tabs[5] = [&](QWidget* parent) {
        return new BackupSettingsTab({*model, runner, clock, {}, QUrl()}, env, parent);
    };
    ReaderProfile profile;
    profile.country = "FR";
    profile.postalCode = "75011";
    profile.birthYear = 1984;
    profile.attributes = {"car"};
    // Storing the factories above built no tab, so the profile is already in the model when the
    // window is made.
    model->setReaderProfile(profile);
    SettingsWindow window(*model, env, tabs);
    // Same order as the slots of `tabs`, since one index picks both: index 3 under a look named
    // "fr-dark-ax3" gives "settings-reminders-fr-dark-ax3".
    const char* names[] = {"general", "agenda", "calendars", "reminders", "profile", "backup"};
    for (int index = 0; index < 6; ++index) {
        window.tabs()->setCurrentIndex(index);
        const QImage image =
            shoot(window, std::string("settings-") + names[index] + "-" + GetParam().name);
        // An expectation rather than an assertion, so one poor tab doesn't keep the later ones
        // from being rendered.
        EXPECT_GE(colours(image), 3) << names[index];
    }
}

// "en-light", "fr-dark-ax3".
std::string languageSchemeAndSize(const GalleryLook& look) {
    // Every accessibility size ends in "-ax3", so two looks differing only in which one they use
    // would get the same name.
    return look.language + (look.scheme == ColorScheme::dark ? "-dark" : "-light") +
           (isAccessibilitySize(look.size) ? "-ax3" : "");
}

INSTANTIATE_TEST_SUITE_P(Looks, ShellGalleryTest,
                         ::testing::ValuesIn(sixGalleryLooks(languageSchemeAndSize)),
                         underscoredName);

} // namespace
} // namespace norvalle
