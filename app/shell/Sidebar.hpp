#pragma once

#include "app/model/state/ModelEnums.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <filesystem>
#include <optional>

// The left column of the main window: the brand lockup, the four screens with their
// count badges, the sync notice, and the settings button.

class QListWidget;
class QToolButton;

namespace norvalle {

class AppModel;
class SyncNoticeBanner;

// The selected row is the model's screen; a row can be chosen but never cleared. Drawn
// at most at the second accessibility size, in the look of the moment.
class Sidebar final : public QWidget {
public:
    Sidebar(AppModel& model, const ViewEnvironment& environment,
            const std::filesystem::path& resourceFolder, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QToolButton* settingsButton() const { return settings_; }
    SyncNoticeBanner* notice() const { return notice_; }
    // The count shown on a screen's row; none when the row shows no badge.
    std::optional<std::int64_t> badge(Screen screen) const;

private:
    void applyLook();
    void followScreen();
    void followBadges();
    void showBadge(Screen screen, std::int64_t count);

    AppModel& model_;
    ViewEnvironment environment_;
    QListWidget* list_;
    QToolButton* settings_;
    SyncNoticeBanner* notice_ = nullptr;
};

} // namespace norvalle
