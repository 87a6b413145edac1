#pragma once

// The backup tab over a model whose sync driver the test sets, with the shipped
// symbols and fonts, the compiled tables in English or French, light or dark, at a
// text size; pictures go to the gallery folder of the build.

#include "app/backup/BackupRunner.hpp"
#include "app/backup/BackupSettingsTab.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "tests/app/backup/BackupApplication.hpp"
#include "tests/app/backup/BackupTexts.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QImage>

namespace norvalle {

inline const Symbols& backupSymbols() {
    static const Symbols symbols(NORVALLE_RESOURCE_DIR);
    return symbols;
}

inline ViewEnvironment backupEnvironment(const std::string& language = "en",
                                         ColorScheme scheme = ColorScheme::light,
                                         TextSize size = TextSize::large) {
    backupApplication();
    static const bool fonts = (registerFonts(NORVALLE_RESOURCE_DIR), true);
    (void)fonts;
    return {&textsIn(language), nullptr, &backupSymbols(),
            std::make_shared<Look>(scheme, TypeScale::fromDesktop(size))};
}

// Draws the widget at its size, in the look's colours as the settings window gives
// them, into gallery/backup/<name>.png.
inline QImage shootBackup(QWidget& widget, const std::string& name,
                          const ViewEnvironment& environment) {
    applyLook(widget, environment);
    widget.show();
    // Wrapped texts take their heights over a few turns of layout.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    const QImage image = galleryPicture(widget);
    saveGalleryPicture(image, std::filesystem::path(NORVALLE_GALLERY_DIR) / "backup", name);
    return image;
}

class BackupViewFixture : private ApplicationFirst, public AppModelFixture {
public:
    std::unique_ptr<BackupRunner> runner;

    void SetUp() override {
        AppModelFixture::SetUp();
        makeModel();
        runner = std::make_unique<BackupRunner>(*model);
    }
    void TearDown() override { runner.reset(); }

    FakeSyncDriver& driver() { return *syncChanges.driver; }

    std::unique_ptr<BackupSettingsTab> makeTab(const ViewEnvironment& environment,
                                               QUrl site = QUrl("https://account.norvalle.app/")) {
        return std::make_unique<BackupSettingsTab>(
            BackupSettingsTab::Parts{*model, *runner, clock, backupLimits(), std::move(site)},
            environment);
    }

    // The backup on, signed in as ada with this device and a phone.
    void turnOn() {
        SavedAccount saved;
        saved.email = "ada@example.org";
        saved.lastSuccess = clock.wallNow() - std::chrono::minutes(5);
        saved.devices = std::vector<AccountDevice>{
            {"this", "Ada's laptop", "linux", "2025-01-01T00:00:00Z", std::nullopt, true},
            {"phone", "Ada's phone", "ios", "2025-01-02T00:00:00Z", "2025-03-14T08:00:00.000Z",
             false},
        };
        driver().setSaved(saved);
        driver().setPhase(SyncPhase::on);
    }

    void holdDeletion() {
        MassDeletion held;
        for (int n = 0; n < 3; ++n)
            held.lines.insert("trackers/t" + std::to_string(n));
        held.lines.insert("contacts/c");
        held.held = held.lines;
        syncChanges.massDeletion = held;
        emit driver().massDeletionChanged();
    }

    static void settle() {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }
};

} // namespace norvalle
