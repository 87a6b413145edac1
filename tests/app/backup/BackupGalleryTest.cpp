// Pictures of the backup tab in each state and of its four alerts, in French and
// English, light and dark; the "on" tab also at an accessibility text size. They are
// written to gallery/backup in the build folder to be looked at.
#include "app/backup/BackupAlerts.hpp"
#include "tests/app/backup/BackupViewFixture.hpp"
#include "tests/support/SQLiteProbe.hpp"

#include <QMessageBox>

namespace norvalle {
namespace {

class BackupGallery : public BackupViewFixture {
public:
    // Left the account, but the book could not be emptied.
    void eraseFailed() {
        // The book's lines are out of reach of the erase.
        SQLiteProbe probe(folder / "book.sqlite");
        if (!probe.rows("SELECT name FROM sqlite_master WHERE name = 'line'").empty())
            probe.run("ALTER TABLE line RENAME TO kept_line");
        offWith(std::nullopt);
        runner->eraseNow();
        syncChanges.unanswered.back()(std::nullopt);
        ASSERT_TRUE(runner->eraseFailed());
    }

    void offWith(std::optional<SyncStop> stop) {
        driver().setPhase(SyncPhase::off);
        driver().setStop(stop);
    }

    // The backup on with a held deletion, a scheduled deletion, a refusal and the update
    // warning: every row the tab has.
    void onWithEverything() {
        turnOn();
        SavedAccount saved = syncChanges.saved;
        saved.deletionScheduledAt = "2025-05-15T23:30:00Z";
        driver().setSaved(saved);
        holdDeletion();
        syncChanges.needsUpdate = true;
        emit driver().needsUpdateChanged();
        syncChanges.devicesUnreachable = true;
        emit driver().devicesUnreachableChanged();
    }
};

TEST_F(BackupGallery, EveryStateAndAlertInBothLanguagesAndSchemes) {
    struct State {
        const char* name;
        std::function<void()> set;
    };
    const State states[] = {
        {"off", [&] { offWith(std::nullopt); }},
        {"reconnect", [&] { offWith(SyncStop::deviceRemoved); }},
        {"accountDeleted", [&] { offWith(SyncStop::accountDeleted); }},
        {"eraseFailed", [&] { eraseFailed(); }},
        {"on", [&] { turnOn(); }},
        {"onEverything", [&] { onWithEverything(); }},
    };
    for (const char* language : {"en", "fr"})
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            const std::string suffix =
                std::string("-") + language + (scheme == ColorScheme::dark ? "-dark" : "-light");
            const ViewEnvironment environment = backupEnvironment(language, scheme);
            for (const State& state : states) {
                syncChanges.massDeletion.reset();
                syncChanges.needsUpdate = false;
                syncChanges.devicesUnreachable = false;
                state.set();
                const auto tab = makeTab(environment);
                tab->resize(tab->sizeHint());
                settle();
                const QImage picture = shootBackup(*tab, state.name + suffix, environment);
                EXPECT_FALSE(picture.isNull());
                if (std::string(state.name) != "onEverything")
                    continue;
                // The four alerts over the tab.
                const std::pair<const char*, std::function<QMessageBox*()>> alerts[] = {
                    {"alert-disable",
                     [&] { return openDisableAlert(tab.get(), environment, {}, {}); }},
                    {"alert-safeErase",
                     [&] { return openSafeEraseAlert(tab.get(), environment, {}); }},
                    {"alert-erase", [&] { return openEraseAlert(tab.get(), environment, {}); }},
                    {"alert-removeDevice",
                     [&] {
                         return openDeviceRemovalAlert(tab.get(), environment,
                                                       syncChanges.saved.devices->back(), {});
                     }},
                };
                for (const auto& [name, open] : alerts) {
                    QMessageBox* alert = open();
                    settle();
                    shootBackup(*alert, name + suffix, environment);
                    alert->close();
                }
            }
        }
    turnOn();
    const ViewEnvironment large =
        backupEnvironment("fr", ColorScheme::light, TextSize::accessibility3);
    const auto tab = makeTab(large);
    tab->resize(tab->sizeHint());
    shootBackup(*tab, "on-fr-light-accessibility", large);
}

} // namespace
} // namespace norvalle
